// The advert clients (banner and interstitial, fullscreen), owned by Services
// and called by start-up and the screens' interstitial.
//
// They cannot exist on a desktop: each call is a service call that the
// desktop prints and headless records. Account identifiers are passed in but
// never printed.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class Services;

struct AdEvent {
    std::string response;
    bool isError = false;
};

class AdsClient {
public:
    explicit AdsClient(Services& services) : services_(services) {}
    void init(const std::string& provider, const std::string& appId, std::function<void(const AdEvent&)> listener = {});
    void show(const std::string& type, double x, double y);
    void hide();
    bool hasListener() const { return static_cast<bool>(listener_); }
    // Lets a test deliver a load result to the listener.
    void deliver(const AdEvent& e);

private:
    Services& services_;
    std::function<void(const AdEvent&)> listener_;
};

class FullscreenAds {
public:
    explicit FullscreenAds(Services& services) : services_(services) {}
    void start(const std::map<std::string, std::string>& idsByPlatform);
    void show();

private:
    Services& services_;
};

}  // namespace eng
