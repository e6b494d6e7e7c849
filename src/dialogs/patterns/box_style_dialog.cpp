#include "dialogs/patterns/box_style_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/render/box_styles.h"
#include "engine/render/surface.h"
#include "ui/ask_apply_to_all.h"
#include "ui/prompts.h"

namespace tovami {

using DrawStyle = void (*)(float, float, float, float, Surface&, const BoxRecord&);

// One sample picture: the working style drawn in one shape on white. The drawing is kept as a picture, as
// the surface draws on a device of its own.
class StyleSample : public QWidget {
 public:
  StyleSample(DrawStyle draw, QWidget* parent = nullptr) : QWidget(parent), draw_(draw) {
    setFixedSize(81, 57);  // 1215 x 855 twips
  }

  void Show(const BoxRecord& box) {
    const qreal ratio = devicePixelRatioF();
    picture_ = QImage(size() * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    QPainter painter(&picture_);
    Surface surface = Surface::ForScreen(painter, 1.0);
    surface.Clear();
    draw_(220, 150, 735, 495, surface, box);
    painter.end();
    update();
  }

  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
  }

 private:
  DrawStyle draw_;
  QImage picture_;
};

namespace {

// A short horizontal line `width` pixels thick, beside its border width option.
class WidthSample : public QWidget {
 public:
  WidthSample(int width, QWidget* parent = nullptr) : QWidget(parent), width_(width) { setFixedSize(40, 12); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, (height() - width_) / 2, width(), width_),
                     palette().color(QPalette::WindowText));
  }

 private:
  int width_;
};

QColor ColourOf(Rgb rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
Rgb RgbOf(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

int ShapeNumber(BoxShape shape) { return static_cast<int>(shape); }

}  // namespace

BoxStyleDialog::BoxStyleDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : BoxToolDialog(workspace, prompts, parent) {
  setObjectName(QStringLiteral("FormB"));
  setWindowTitle(QStringLiteral("箱の形"));

  auto* wordHint = new QLabel(QStringLiteral("下の図はWordに出力した際、違って表示されるもの"));

  const std::array<DrawStyle, 4> draws{DrawBoxPlain, DrawBoxRound, DrawBoxDouble, DrawBoxShadow};
  auto* sampleFrame = new QGroupBox;
  auto* sampleGrid = new QGridLayout(sampleFrame);
  auto* shapeGroup = new QButtonGroup(this);
  for (int i = 1; i <= 4; ++i) {
    const auto slot = static_cast<size_t>(i - 1);
    auto* sample = new StyleSample(draws.at(slot));
    sample->setObjectName(QStringLiteral("PicBox(%1)").arg(i));
    sample->setEnabled(i != 2 && i != 3);
    auto* option = new QRadioButton;
    option->setObjectName(QStringLiteral("OptBox(%1)").arg(i));
    shapeGroup->addButton(option, i);
    sampleGrid->addWidget(sample, 0, i - 1, Qt::AlignCenter);
    sampleGrid->addWidget(option, 1, i - 1, Qt::AlignHCenter);
    samples_.at(slot) = sample;
    shapes_.at(slot) = option;
  }

  auto* widthFrame = new QGroupBox(QStringLiteral("枠線幅"));
  auto* widthLayout = new QGridLayout(widthFrame);
  auto* widthGroup = new QButtonGroup(this);
  for (int width = 1; width <= 2; ++width) {
    auto* option = new QRadioButton;
    option->setObjectName(QStringLiteral("枠線幅(%1)").arg(width));
    widthGroup->addButton(option, width);
    widthLayout->addWidget(option, width - 1, 0);
    widthLayout->addWidget(new WidthSample(width), width - 1, 1);
    widths_.at(static_cast<size_t>(width - 1)) = option;
  }

  fill_ = new QPushButton(QStringLiteral("箱の塗り"));
  fill_->setObjectName(QStringLiteral("箱の塗色"));
  border_ = new QPushButton(QStringLiteral("枠線の色"));
  border_->setObjectName(QStringLiteral("枠線色"));
  auto* putBack = new QPushButton(QStringLiteral("元に戻す"));
  putBack->setObjectName(QStringLiteral("CmdCancel"));
  auto* confirm = new QPushButton(QStringLiteral("更新OK"));
  confirm->setObjectName(QStringLiteral("CmdOK"));
  for (QPushButton* button : {fill_, border_, putBack, confirm}) button->setAutoDefault(false);

  auto* samplesColumn = new QVBoxLayout;
  samplesColumn->addWidget(wordHint);
  samplesColumn->addWidget(sampleFrame);
  auto* top = new QHBoxLayout;
  top->addLayout(samplesColumn);
  top->addWidget(widthFrame, 0, Qt::AlignBottom);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(fill_);
  buttons->addWidget(border_);
  buttons->addStretch();
  buttons->addWidget(putBack);
  buttons->addWidget(confirm);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Only the user's choices run the handlers; Formset and 元に戻す set the options quietly.
  connect(shapeGroup, &QButtonGroup::idClicked, this, &BoxStyleDialog::ChooseShape);
  connect(widthGroup, &QButtonGroup::idClicked, this, &BoxStyleDialog::ChooseBorderWidth);
  connect(fill_, &QPushButton::clicked, this, [this] { ChooseColour(&BoxStyle::FillColour); });
  connect(border_, &QPushButton::clicked, this, [this] { ChooseColour(&BoxStyle::BorderColour); });
  connect(putBack, &QPushButton::clicked, this, &BoxStyleDialog::PutBack);
  connect(confirm, &QPushButton::clicked, this, &BoxStyleDialog::Confirm);

  // Named in full: the constructor means this class's own load, not an override's.
  BoxStyleDialog::Formset();
}

void BoxStyleDialog::Formset() {
  TakeTargetFromSelection();
  const Document& document = workspace_.Current();
  if (const int box = target_.Number(workspace_); box != 0) {
    working_ = BoxStyle::Of(document.Boxes(box));
  } else {
    // All boxes: the default shape, with the colours and border of the last box.
    const Records<BoxRecord>& boxes = document.Boxes;
    working_ = boxes.Count() > 0 ? BoxStyle::Of(boxes(boxes.Count())) : BoxStyle{};
    working_.Shape = BoxStyle::Defaults(document.Header).Shape;
  }
  // Loading a shape is choosing it: only the plain outline keeps a border of width 2, so that what the
  // samples show is what 更新OK applies.
  if (working_.Shape != BoxShape::Plain) working_.BorderWidth = 1;
  original_ = working_;
  ShowWorkingStyle();
  DrawSamples();
}

void BoxStyleDialog::ShowWorkingStyle() {
  shapes_.at(static_cast<size_t>(ShapeNumber(working_.Shape) - 1))->setChecked(true);
  widths_.at(static_cast<size_t>(working_.BorderWidth - 1))->setChecked(true);
  EnableStyleControls(working_.Shape);
}

void BoxStyleDialog::EnableStyleControls(BoxShape shape) {
  fill_->setEnabled(true);
  border_->setEnabled(shape != BoxShape::Shadow);
  for (QRadioButton* width : widths_) width->setEnabled(shape == BoxShape::Plain);
}

void BoxStyleDialog::ChooseShape(int shape) {
  working_.Shape = static_cast<BoxShape>(shape);
  EnableStyleControls(working_.Shape);
  // Only the plain outline is drawn in a border of width 2.
  if (working_.Shape != BoxShape::Plain) {
    working_.BorderWidth = 1;
    widths_[0]->setChecked(true);
  }
  DrawSamples();
}

void BoxStyleDialog::ChooseBorderWidth(int width) {
  working_.BorderWidth = width;
  DrawSamples();
}

void BoxStyleDialog::ChooseColour(Rgb BoxStyle::*member) {
  const std::optional<QColor> chosen = prompts_.ChooseColour(this, ColourOf(working_.*member));
  if (!chosen || !chosen->isValid()) return;
  working_.*member = RgbOf(*chosen);
  DrawSamples();
}

void BoxStyleDialog::PutBack() {
  working_ = original_;
  DrawSamples();
  ShowWorkingStyle();
}

void BoxStyleDialog::Confirm() {
  if (working_ == original_) {
    close();
    return;
  }
  if (!TargetStillThere()) return;
  Prompts::Answer answer = Prompts::Answer::Yes;
  if (!target_.IsAllBoxes()) {
    answer = AskApplyToAll(prompts_, this, kRestyleQuestion.toString());
    // Cancel leaves the edited style in the window, to be applied or dropped later.
    if (answer == Prompts::Answer::Cancel) return;
  }
  if (answer == Prompts::Answer::Yes) {
    RestyleAllBoxes(workspace_, working_);
  } else {
    RestyleBox(workspace_, target_, working_);
  }
  close();
}

void BoxStyleDialog::DrawSamples() {
  BoxRecord box;
  working_.GiveTo(box);
  samples_[0]->Show(box);
  // The other shapes are sampled with a border of width 1, whatever the working width.
  box.BorderWidth = 1;
  for (size_t i = 1; i < samples_.size(); ++i) samples_.at(i)->Show(box);
}

}  // namespace tovami
