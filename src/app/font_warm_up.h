// The fonts' first load, done on a thread of its own while the main thread starts the application and
// builds the window.
//
// The first text a program measures makes fontconfig read its configuration and cache, and Qt then list the
// installed faces and find the fallbacks of the interface font for Japanese: some 10 ms before anything can
// be drawn. All of that is shared between threads, so the main thread later finds it ready, or waits for
// the rest of it rather than doing it again.
//
// The thread also finds the face that the interface font shows. Without a desktop's own settings, Qt's
// interface font is the alias "Sans Serif", and for an alias Qt loads the face anew for every script that a
// text holds (Latin, kana, kanji, punctuation) where it loads a named face once.

#pragma once

#include <QString>

#include <future>
#include <thread>

namespace tovami {

class FontWarmUp {
 public:
  // Starts reading fontconfig's configuration at once: make it before the application.
  FontWarmUp();
  // Waits for the thread, which is told to stop short if the application never started.
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // The application exists: the thread goes on to Qt's fonts.
  void ApplicationStarted();
  // Makes the interface font name the face it shows, when it named an alias or a face that is not
  // installed; the font looks as it did. Waits for the thread to have found the face. Call it after
  // ApplicationStarted and before any widget measures text.
  void NameInterfaceFace();
  // Waits for the thread; call it while the application still exists.
  void Finish();

 private:
  std::promise<bool> started_;  // true once the application exists; false when it never will
  bool told_ = false;
  std::promise<QString> face_;  // the family of the face that the interface font shows
  std::future<QString> foundFace_ = face_.get_future();
  std::thread thread_;
};

}  // namespace tovami
