// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QWidget>
#include <functional>

#include "app/MainForm.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QScrollBar;

namespace marivel {

class QtSettings;

// The detail view's window: the current sound at any zoom as a waveform or a sonogram,
// with its zoom buttons, its scroll bar, the time it shows and what it has to say. It shows
// the state of the logic's DetailView and forwards the user's actions to it; its place and
// size are kept in the settings.
class DetailWindow final : public QWidget {
 public:
  // act runs a user action on the logic, then shows the new state of both windows.
  using Act = std::function<void(const std::function<void()>& action)>;

  DetailWindow(MainForm& form, QtSettings& settings, Act act, QWidget* parent);

  // Shown or hidden as the logic has it, showing its state.
  void sync();
  // The picture of the view, with the shade, the cursor and the axes over it.
  QWidget* view() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void keepGeometry();
  // The choice of the waveform or the sonogram and of the FFT size, into tools.
  void addChoices(QBoxLayout* tools);
  // The zoom buttons, after the choices in the tab order; returns the last.
  QWidget* addZoomButtons(QBoxLayout* tools);

  MainForm& form_;
  QtSettings& settings_;
  Act act_;
  QWidget* view_;
  QWidget* colourScale_;
  QComboBox* mode_;
  QComboBox* fftSize_;
  QScrollBar* scroll_;
  QLabel* shown_;
  QLabel* notice_;
  bool placed_ = false;
};

}  // namespace marivel
