// The alert dialogs that Services shows, owned by the runtime: each is drawn
// in the runtime's dialog layer above the stage (AlertDialog.h), one at a time
// while later ones wait their turn, and answered by a release on one of its
// buttons, by Enter (the first button) or Escape (the last), or by answer(),
// through which the headless device presses a button for tests
// (ServiceBackend.h). Cancelling its handle takes it away unanswered.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/Listeners.h"

namespace eng {

// An alert's answer is awaited through its ticket: cancelling the ticket means
// the answer, whenever it comes, reaches no one.
struct AlertTicket {
    bool cancelled = false;
};
using AlertHandle = std::shared_ptr<AlertTicket>;

struct AlertRequest {
    std::string title, text;
    std::vector<std::string> buttons;
    std::function<void(int)> onComplete;  // 1-based index of the button
    AlertHandle ticket;
};

class AlertDialog;

class Alerts {
public:
    // Dialogs are drawn in layer; keys are heard through listeners.
    Alerts(Group& layer, Listeners& listeners) : layer_(layer), listeners_(listeners) {}
    ~Alerts() { cancelAll(); }
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    // Shows the alert now, or once those before it are answered. An alert
    // asked for without buttons gets one, "OK".
    void show(AlertRequest request);
    // Takes the alert away unanswered, shown or waiting: its answer never comes.
    void cancel(const AlertHandle& h);
    void cancelAll();
    // The alert on screen; nullptr when none.
    const AlertRequest* shown() const { return waiting_.empty() ? nullptr : &waiting_.front(); }
    // Chooses button `index` (1-based) of the alert on screen, as a release on
    // it does; an index that names no button does nothing.
    void answer(int index);

private:
    void present();   // the first waiting alert, on screen
    void takeDown();  // the one on screen: its objects and its key listener go
    void key(const KeyEvent& e);

    Group& layer_;
    Listeners& listeners_;
    std::deque<AlertRequest> waiting_;  // the first is on screen
    std::shared_ptr<AlertDialog> dialog_;
    ListenerId keys_ = 0;
};

}  // namespace eng
