/*
 * Wraps engine calls into short helpers for scenes: cancelling, removing, building widgets,
 * showing an advert and printing numbers. The widget helpers build into the parent they are given
 * and hand the new object back, and none of the functions here keeps state between calls.
 */
#include "app/Game.h"

#include <cmath>
#include <cstdio>

#include "Settings.h"

namespace game {

void cancelTimer(const eng::TimerHandle& h) { eng::Timers::cancel(h); }

void cancelTween(const eng::TweenHandle& h) { eng::Tweens::cancel(h); }

void removeObject(const eng::ObjPtr& o) {
    if (!o) return;
    // Listeners go before removeSelf, while the object can still name its host; an object without
    // a host skips this step and is still removed.
    if (eng::DisplayHost* host = o->host().get()) host->dropFrameListenersOf(*o);
    o->removeSelf();
}

eng::ButtonPtr makeButton(eng::Group& parent, const std::string& defaultSrc, const std::string& overSrc, double w,
                          double h, const std::string& id, double cx, double cy, std::function<void()> onRelease) {
    eng::ButtonSpec spec;
    spec.defaultSrc = defaultSrc;
    spec.overSrc = overSrc;
    spec.width = w;
    spec.height = h;
    spec.id = id;
    // An empty onRelease is accepted: its releases do nothing.
    spec.onEvent = [fn = std::move(onRelease)](const eng::ButtonEvent& e) {
        if (e.phase == eng::ButtonPhase::Release && fn) fn();
    };
    auto b = eng::newButton(parent, spec);
    b->x = cx;
    b->y = cy;
    return b;
}

eng::ImagePtr newScreenPicture(eng::Group& parent, const std::string& file) {
    constexpr double w = eng::kContentWidth, h = eng::kContentHeight;
    return eng::newImage(parent, file, w, h, w / 2, h / 2);
}

eng::RectPtr newShade(eng::Group& parent) {
    auto shade = eng::newRect(parent, 0, 0, eng::kContentWidth, eng::kContentHeight);
    shade->fill = {0, 0, 0, 255};
    return shade;
}

void showInterstitial(eng::Services& services) {
    if (services.platformName() != "Android") return;
    services.print("android");
    services.ads().init("admob", settings::kInterstitialId);
    services.ads().show("interstitial", 0, 0);
}

std::string numberText(double v) {
    char buf[64];
    // The bound keeps the cast within long long, and NaN and infinity fail it. 3.0 prints as "3",
    // 2.5 as "2.5".
    if (std::fabs(v) < 9e15 && v == std::floor(v)) std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

}  // namespace game
