#pragma once
#include <functional>
#include <utility>

namespace tovanel {

// One handler slot: a control's click or change, the hotkey component's press. The program
// detaches the handler while it sets a control itself (see Quietly), so that only the user's
// actions run it.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  void Attach(Handler handler) { handler_ = std::move(handler); }
  Handler Detach() { return std::exchange(handler_, nullptr); }
  bool attached() const { return static_cast<bool>(handler_); }
  void Raise(Args... args) const {
    if (handler_) handler_(args...);
  }

  // Runs `change` with the handler detached and attaches it again afterwards, even when `change`
  // throws: what the program sets is no user's action.
  template <typename Change>
  void Quietly(Change&& change) {
    struct Reattach {
      Event& event;
      Handler handler;
      ~Reattach() {
        if (handler) event.Attach(std::move(handler));
      }
    } reattach{*this, Detach()};
    std::forward<Change>(change)();
  }

 private:
  Handler handler_;
};

}  // namespace tovanel
