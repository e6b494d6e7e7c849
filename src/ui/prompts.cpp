#include "ui/prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QSplitter>
#include <QTreeView>

#include "ui/font_dialog.h"

namespace tovami {
namespace {

// "*.kvz" becomes "*.[kK][vV][zZ]": the file dialogs of this platform match endings in their letter case.
QString AnyCase(const QString& filter) {
  static const QRegularExpression pattern(R"(\*\.(\w+))");
  QString result;
  qsizetype last = 0;
  for (const auto& match : pattern.globalMatch(filter)) {
    result += filter.mid(last, match.capturedStart() - last) + "*.";
    for (const QChar letter : match.captured(1))
      result +=
          letter.isLetter() ? QString("[%1%2]").arg(letter.toLower(), letter.toUpper()) : QString(letter);
    last = match.capturedEnd();
  }
  return result + filter.mid(last);
}

// Qt's own file dialog opens small, cutting the places, the sizes and the dates; give them room.
void ShowWhole(QFileDialog& dialog) {
  dialog.resize(dialog.fontMetrics().averageCharWidth() * 110, dialog.fontMetrics().height() * 30);
  if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
    details->header()->setStretchLastSection(false);
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < details->header()->count(); ++column)
      details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  if (auto* splitter = dialog.findChild<QSplitter*>("splitter"))
    splitter->setSizes({dialog.fontMetrics().averageCharWidth() * 22, dialog.width()});
}

// A message box as narrow as a short message leaves the window manager too little of its title bar for the
// program's title beside the window's icon and buttons, and the title is cut away. Reckoned in the title
// bar's font, bold as many managers draw it, with room for the icon and three buttons on both sides, since
// some managers centre the title over the whole bar.
void KeepTitleWhole(QMessageBox& box) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
  auto* room = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  // Across the whole box, so that the message does not move away from where the box puts it.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
  else
    box.layout()->addItem(room);
}

std::optional<QString> RunFileDialog(QWidget* parent, const QString& start, const QString& filter,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, QString(), start, AnyCase(filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // A file to save of one kind gets its ending when the user typed a name without one, so that the open
  // dialog, which lists that kind only, finds it again.
  static const QRegularExpression oneEnding(QStringLiteral(R"(^[^(]*\(\*\.(\w+)\)$)"));
  if (const QRegularExpressionMatch match = oneEnding.match(filter);
      mode == QFileDialog::AcceptSave && match.hasMatch())
    dialog.setDefaultSuffix(match.captured(1));
  if (!start.isEmpty()) dialog.selectFile(start);
  ShowWhole(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

void DialogPrompts::Tell(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), message, QMessageBox::Ok, parent);
  KeepTitleWhole(box);
  box.exec();
}

Prompts::Answer DialogPrompts::Ask(QWidget* parent, const QString& question, Choices choices,
                                   Answer preselected) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (choices == Choices::YesNoCancel) buttons |= QMessageBox::Cancel;
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), question, buttons, parent);
  const auto standard = [](Answer answer) {
    switch (answer) {
      case Answer::Yes:
        return QMessageBox::Yes;
      case Answer::No:
        return QMessageBox::No;
      case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::No;
  };
  box.setDefaultButton(standard(preselected));
  // Esc and the close box answer Cancel, never No: a closed question must not throw work away.
  if (choices == Choices::YesNo) box.addButton(QMessageBox::Cancel)->hide();
  box.setEscapeButton(QMessageBox::Cancel);
  KeepTitleWhole(box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

std::optional<QString> DialogPrompts::OpenFileName(QWidget* parent, const QString& start,
                                                   const QString& filter) {
  return RunFileDialog(parent, start, filter, QFileDialog::AcceptOpen);
}

std::optional<QString> DialogPrompts::SaveFileName(QWidget* parent, const QString& start,
                                                   const QString& filter) {
  return RunFileDialog(parent, start, filter, QFileDialog::AcceptSave);
}

std::optional<QColor> DialogPrompts::ChooseColour(QWidget* parent, const QColor& initial) {
  const QColor colour = QColorDialog::getColor(initial, parent);
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

std::optional<Prompts::FontChoice> DialogPrompts::ChooseFont(QWidget* parent, const FontChoice& initial) {
  FontAndColourDialog dialog(initial.Font, initial.Colour, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FontChoice{dialog.ChosenFont(), dialog.Colour()};
}

}  // namespace tovami
