/*
 * Keeps the console's recent lines and passes device requests on to the backend and alerts to the
 * dialog queue. A request is recorded before it is carried out, so the backend hears of it first.
 * Escaping stands apart from printing: print stores and echoes a line as given, so callers escape
 * outside text beforehand.
 */
#include "platform/Services.h"

#include <cstdio>

namespace eng {

namespace {

std::string hexEscape(const char* form, unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, form, v);
    return buf;
}

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
size_t sequenceAt(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them counts as a lead.
    const size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // The second byte's narrower ranges: no character written longer than it
    // needs (a C1 control could hide so), no surrogate, nothing past U+10FFFF.
    const unsigned second = byte(i + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    return n;
}

}  // namespace

std::string escapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t n = sequenceAt(text, i);
            const unsigned second = n ? static_cast<unsigned char>(text[i + 1]) : 0;
            if (n == 0) out += hexEscape("\\x%02x", c);
            else if (c == 0xC2 && second < 0xA0) out += hexEscape("\\u%04x", second);  // U+0080 to U+009F
            else out.append(text, i, n);
            // A bad byte is passed alone, so what follows is read afresh: E2 41 gives \xe2 and
            // then A.
            i += n ? n : 1;
            continue;
        }
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) out += hexEscape("\\x%02x", c);
        else out += static_cast<char>(c);
        ++i;
    }
    return out;
}

// ads_ and social_ receive *backend_, so backend_ must stay declared before them.
Services::Services(std::unique_ptr<ServiceBackend> backend, Alerts& alerts, Timers& timers, std::string platformName)
    : backend_(std::move(backend)), alerts_(alerts), platformName_(std::move(platformName)), ads_(*this, *backend_),
      fullscreen_(*this), social_(*this, timers, *backend_) {}

void Services::print(const std::string& line) {
    console_.push_back(line);
    // Drops the oldest 10000 lines at once, leaving 10001, so the costly shift to the front
    // happens rarely.
    if (console_.size() > 20000) console_.erase(console_.begin(), console_.begin() + 10000);
    backend_->echo(line);
}

void Services::record(ServiceCall c) { backend_->called(c); }

AlertHandle Services::showAlert(const std::string& title, const std::string& text,
                                const std::vector<std::string>& buttons, std::function<void(int)> onComplete) {
    record({"alert", {title, text}, ""});
    // One ticket goes both into the request and back to the caller, whose handle therefore names
    // this very alert.
    auto ticket = std::make_shared<AlertTicket>();
    alerts_.show(AlertRequest{title, text, buttons, std::move(onComplete), ticket});
    return ticket;
}

void Services::cancelAlert(const AlertHandle& h) { alerts_.cancel(h); }

void Services::openURL(const std::string& url) {
    record({"openURL", {url}, ""});
    backend_->openURL(url);
}

void Services::hideStatusBar() {
    record({"statusBar.hide", {}, ""});
    backend_->hideStatusBar();
}

std::string Services::platformName() const { return platformName_.empty() ? backend_->platformName() : platformName_; }

}  // namespace eng
