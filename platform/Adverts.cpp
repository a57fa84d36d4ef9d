/*
 * Turns each advert call into a service record; only the listener goes to the backend.
 */
#include "platform/Adverts.h"

#include <vector>

#include "platform/ServiceBackend.h"
#include "platform/Services.h"

namespace eng {

void AdsClient::init(const std::string& provider, const std::string& appId,
                     std::function<void(const AdEvent&)> listener) {
    // Read before the move below, which leaves the listener's content unspecified.
    const bool listening = static_cast<bool>(listener);
    backend_.listenToAds(std::move(listener));
    services_.record({"ads.init", {provider, listening ? "listener" : "no listener"}, appId});
}

void AdsClient::show(const std::string& type, double x, double y) {
    // The cast drops fractions: 12.9 is recorded as 12.
    services_.record(
        {"ads.show", {type, std::to_string(static_cast<int>(x)), std::to_string(static_cast<int>(y))}, ""});
}

void AdsClient::hide() { services_.record({"ads.hide", {}, ""}); }

void FullscreenAds::start(const std::map<std::string, std::string>& ids) {
    std::vector<std::string> keys;
    std::string secret;
    // The map yields sorted keys: a=1 and b=2 give keys a, b and the string "a=1;b=2;".
    for (auto& [k, v] : ids) {
        keys.push_back(k);
        secret += k + "=" + v + ";";
    }
    services_.record({"fullscreen.start", keys, secret});
}

void FullscreenAds::show() { services_.record({"fullscreen.show", {}, ""}); }

}  // namespace eng
