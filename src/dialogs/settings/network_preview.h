// The preview of 詳細設定: the grey viewport 画面 holding the small sheet 用紙, on which the network of the
// dialog's draft settings is drawn in outline inside its dotted blue drawing frame.
//
// The sheet is the whole paper at the largest scale at which it fits the viewport. The preview draws from the
// settings alone and never touches a document.

#pragma once

#include <QFrame>

#include "engine/layout/network_layout.h"
#include "engine/model/document.h"

namespace tovami {

class NetworkPreview : public QFrame {
  Q_OBJECT

 public:
  explicit NetworkPreview(QWidget* parent = nullptr);

  // Lays the network of `settings` out and shows it.
  void Show(const DocumentHeader& settings);

  // Viewport twips per paper twip at which a paper of this size just fits the viewport.
  static double FitScale(double paperWidth, double paperHeight);

 private:
  class Sheet;
  Sheet* sheet_;
};

}  // namespace tovami
