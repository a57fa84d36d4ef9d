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

class ServiceBackend;
class Services;

struct AdEvent {
    std::string response;
    bool isError = false;
};

class AdsClient {
public:
    // Calls go to services; the listener, to the device's advert library (backend).
    AdsClient(Services& services, ServiceBackend& backend) : services_(services), backend_(backend) {}
    // The listener hears each load result of the advert library.
    void init(const std::string& provider, const std::string& appId, std::function<void(const AdEvent&)> listener = {});
    void show(const std::string& type, double x, double y);
    void hide();

private:
    Services& services_;
    ServiceBackend& backend_;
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
