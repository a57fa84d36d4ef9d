#include "platform/Alerts.h"

#include <algorithm>

#include "platform/AlertDialog.h"

namespace eng {

void Alerts::show(AlertRequest request) {
    if (request.buttons.empty()) request.buttons = {"OK"};
    if (!request.ticket) request.ticket = std::make_shared<AlertTicket>();
    waiting_.push_back(std::move(request));
    if (waiting_.size() == 1) present();
}

void Alerts::present() {
    if (waiting_.empty()) return;
    dialog_ = AlertDialog::open(layer_, waiting_.front(), [this](int index) { answer(index); });
    keys_ = listeners_.onKey([this](const KeyEvent& e) { key(e); });
}

void Alerts::takeDown() {
    if (dialog_) dialog_->close();
    dialog_.reset();  // a handler of the dialog under way keeps it until it returns
    listeners_.remove(keys_);
    keys_ = 0;
}

void Alerts::key(const KeyEvent& e) {
    if (const AlertRequest* a = shown()) answer(e.key == Key::Enter ? 1 : static_cast<int>(a->buttons.size()));
}

// The alert goes, the next one shows, and only then does the answer reach its
// caller, who may show another.
void Alerts::answer(int index) {
    const AlertRequest* a = shown();
    if (!a || index < 1 || index > static_cast<int>(a->buttons.size())) return;
    AlertRequest done = std::move(waiting_.front());
    waiting_.pop_front();
    takeDown();
    present();
    if (done.onComplete && !done.ticket->cancelled) done.onComplete(index);
}

void Alerts::cancel(const AlertHandle& h) {
    if (!h) return;
    h->cancelled = true;
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const AlertRequest& a) { return a.ticket == h; });
    if (it == waiting_.end()) return;
    const bool onScreen = it == waiting_.begin();
    waiting_.erase(it);
    if (!onScreen) return;
    takeDown();
    present();
}

void Alerts::cancelAll() {
    for (auto& a : waiting_) a.ticket->cancelled = true;
    waiting_.clear();
    takeDown();
}

}  // namespace eng
