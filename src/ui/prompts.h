// Every question, message and file, colour or font dialog that the program shows goes through Prompts, so
// that tests can answer them. Message boxes carry the program's title and no icon.

#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

namespace tovami {

class Prompts {
 public:
  enum class Answer { Yes, No, Cancel };
  enum class Choices { YesNo, YesNoCancel };

  virtual ~Prompts() = default;

  // A message with an OK button.
  virtual void Tell(QWidget* parent, const QString& message) = 0;
  // A question; `preselected` is the button that Enter presses. A question closed without an answer (Esc, the
  // close box) answers Cancel, also when it offers only Yes and No.
  virtual Answer Ask(QWidget* parent, const QString& question, Choices choices, Answer preselected) = 0;

  // A file to read or write; nothing when the user cancels. `filter` is a Qt name filter such as
  // "kvz (*.kvz)"; endings match in any letter case. Saving asks before an existing file is replaced.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& start,
                                              const QString& filter) = 0;
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& start,
                                              const QString& filter) = 0;

  virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;

  struct FontChoice {
    QFont Font;
    QColor Colour;
  };
  virtual std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial) = 0;
};

// The real dialogs.
class DialogPrompts : public Prompts {
 public:
  void Tell(QWidget* parent, const QString& message) override;
  Answer Ask(QWidget* parent, const QString& question, Choices choices, Answer preselected) override;
  std::optional<QString> OpenFileName(QWidget* parent, const QString& start, const QString& filter) override;
  std::optional<QString> SaveFileName(QWidget* parent, const QString& start, const QString& filter) override;
  std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
  std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial) override;
};

}  // namespace tovami
