// Prompts that answer from a script, so that a test can drive every question and dialog.

#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <deque>
#include <functional>
#include <variant>

#include "ui/prompts.h"

// GCC's optimiser takes the optional answers below for uninitialised where a test inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tovami {

class ScriptedPrompts : public Prompts {
 public:
  // What the next dialogs answer, in order. A dialog with no answer left fails the test.
  using Reply =
      std::variant<Answer, std::optional<QString>, std::optional<QColor>, std::optional<FontChoice>>;
  std::deque<Reply> Replies;
  // Answers once the script has run out, when set: given a reply of the kind wanted (holding its empty
  // value) and the question, or the name filter of a file dialog, it returns a reply of that kind.
  std::function<Reply(const Reply& wanted, const QString& context)> Improvise;

  // Everything shown, in order: messages, questions and dialog kinds.
  QStringList Shown;
  // Runs while each message or question is up, given the window it belongs to: a test opens a real window
  // there when it matters how that window takes the focus back afterwards.
  std::function<void(QWidget* parent)> WhileShown;

  void Tell(QWidget* parent, const QString& message) override {
    Shown << message;
    if (WhileShown) WhileShown(parent);
  }
  Answer Ask(QWidget* parent, const QString& question, Choices /*choices*/, Answer /*preselected*/) override {
    Shown << question;
    if (WhileShown) WhileShown(parent);
    return Next<Answer>(question);
  }
  std::optional<QString> OpenFileName(QWidget* /*parent*/, const QString& /*start*/,
                                      const QString& filter) override {
    Shown << "open";
    return Next<std::optional<QString>>(filter);
  }
  std::optional<QString> SaveFileName(QWidget* /*parent*/, const QString& /*start*/,
                                      const QString& filter) override {
    Shown << "save";
    return Next<std::optional<QString>>(filter);
  }
  std::optional<QColor> ChooseColour(QWidget* /*parent*/, const QColor& /*initial*/) override {
    Shown << "colour";
    return Next<std::optional<QColor>>(QString());
  }
  std::optional<FontChoice> ChooseFont(QWidget* /*parent*/, const FontChoice& /*initial*/) override {
    Shown << "font";
    return Next<std::optional<FontChoice>>(QString());
  }

 private:
  template <typename T>
  T Next(const QString& context) {
    if (Replies.empty() && Improvise) {
      Reply reply = Improvise(Reply(std::in_place_type<T>), context);
      if (std::holds_alternative<T>(reply)) return std::get<T>(reply);
    }
    if (Replies.empty() || !std::holds_alternative<T>(Replies.front())) {
      ADD_FAILURE() << "No scripted answer for: " << Shown.last().toStdString();
      return T{};
    }
    T reply = std::get<T>(Replies.front());
    Replies.pop_front();
    return reply;
  }
};

}  // namespace tovami

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
