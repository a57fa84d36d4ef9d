#include "app/ScoreText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game {

namespace {

const char* const kBlanks = " \t\r\n";

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "inf" or "infinity", in any case, with a sign or none.
std::optional<double> infinity(const std::string& core) {
    const bool minus = core[0] == '-';
    const std::string word = lower(core.substr(core[0] == '-' || core[0] == '+' ? 1 : 0));
    if (word != "inf" && word != "infinity") return std::nullopt;
    const double inf = std::numeric_limits<double>::infinity();
    return minus ? -inf : inf;
}

bool hasDigit(const std::string& s) {
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) return true;
    return false;
}

}  // namespace

std::optional<long long> parseWholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    if (text[0] == '-' || text[0] == '+') i = 1;
    if (i >= text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return std::nullopt;
    return v;
}

std::optional<double> readNumber(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(kBlanks);
    const std::string core = text.substr(first, last - first + 1);
    if (const auto inf = infinity(core)) return inf;
    // strtod also reads hexadecimal and "nan"; a stored score is decimal.
    for (char ch : core)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
              ch == 'E'))
            return std::nullopt;
    char* end = nullptr;
    // Out of a double's range, strtod gives infinity (or a value near 0) and
    // ERANGE: the number is still the one written.
    const double v = std::strtod(core.c_str(), &end);
    if (!end || *end != '\0') return std::nullopt;
    return v;
}

std::optional<double> scoreValue(const StoredScore& stored) {
    if (!stored.cut) return readNumber(stored.text);
    // Too long to read whole: a number of more digits than a score has, so
    // higher than any (or lower, with a minus). What was read is the start of
    // a number when it reads as one, or would
    // with one more digit ("1234", "1e", "1.5e+"), and holds a digit.
    const bool number = readNumber(stored.text) || (hasDigit(stored.text) && readNumber(stored.text + "0"));
    if (!number) return std::nullopt;
    const size_t first = stored.text.find_first_not_of(kBlanks);
    const double inf = std::numeric_limits<double>::infinity();
    return stored.text[first] == '-' ? -inf : inf;
}

}  // namespace game
