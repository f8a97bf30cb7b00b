// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>

#include "app/MainForm.h"
#include "gui/Widgets.h"

class QStyle;
class QWidget;

namespace marivel {

// One widget per control of the logic's control table: made with the designed geometry,
// focus and tab order, its events forwarded by control id, and kept showing the control's
// state.
class ControlWidgets {
 public:
  // act runs a user action on the logic, then shows the new state.
  using Act = std::function<void(const std::function<void()>& action)>;

  // The widgets go into clientArea; filter sees every widget's events.
  ControlWidgets(MainForm& form, QWidget* clientArea, QObject* filter, Act act);

  // The widget of a control, or nullptr.
  QWidget* widget(const std::string& id) const;
  // Shows every control's state.
  void sync();

 private:
  QWidget* create(const Control& control, QWidget* parent);
  static Qt::FocusPolicy focusPolicyOf(const Control& control);
  QWidget* createEditWindow(const std::string& name, const MouseHandler& mouse, QWidget* parent);
  QWidget* createOverview(const MouseHandler& mouse, QWidget* parent);
  QWidget* createButton(const Control& control, QWidget* parent);
  QWidget* createScrollBar(const Control& control, QWidget* parent);
  void setTabOrder();
  void syncControl(const Control& control, QWidget* widget);
  // What the control shows by its kind: caption, check, position, picture.
  void showContent(const Control& control, QWidget* widget);
  QStyle* compactStyle();

  MainForm& form_;
  QWidget* clientArea_;
  Act act_;
  std::map<std::string, QWidget*> widgets_;
  QStyle* compactStyle_ = nullptr;
};

}  // namespace marivel
