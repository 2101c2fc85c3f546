// The notice that fields of the configuration record changed behind the back
// of the windows that show them: the gamma set back after a correction, the
// Photo button of the parameters window, the settings an example brings.
// Whoever writes such a field calls Changed(); every window that shows
// fields listens for as long as it lives and shows them anew, so that no
// writer has to know which windows these are.
#pragma once

#include <functional>
#include <map>

class TConfigNotifier {
 public:
  // Listening ends when this goes.
  class TListening {
   public:
    TListening() = default;
    TListening(TListening&& other) noexcept;
    TListening& operator=(TListening&& other) noexcept;
    ~TListening();

   private:
    friend class TConfigNotifier;
    TListening(TConfigNotifier* notifier, int id) : notifier_(notifier), id_(id) {}
    void End();

    TConfigNotifier* notifier_ = nullptr;
    int id_ = 0;
  };

  [[nodiscard]] TListening Listen(std::function<void()> listener);
  // Calls every listener, in the order they began to listen.
  void Changed() const;

 private:
  std::map<int, std::function<void()>> listeners_;
  int nextId_ = 1;
};

// The notifier of the program's record, Config().
TConfigNotifier& ConfigNotifier();
