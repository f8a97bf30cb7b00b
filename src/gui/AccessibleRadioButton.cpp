// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/AccessibleRadioButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

namespace marivel {

namespace {

// Gives radio buttons without their own exclusivity an accessible interface that reports the radio
// button role and the checked state. exposeAsRadioButton installs the factory once and turns
// autoExclusive off, and the factory goes by that same flag to pick the buttons it serves.
class RadioButtonInterface final : public QAccessibleWidget {
 public:
  explicit RadioButtonInterface(QRadioButton* button)
      : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    // A disabled button offers no toggle, in step with doAction, which ignores one.
    if (widget()->isEnabled()) names << toggleAction();
    return names << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != toggleAction() && action != pressAction())
      return QAccessibleWidget::doAction(action);
    // A click, so that the logic decides as for the mouse: the checked one stays checked.
    if (widget()->isEnabled()) button()->click();
  }

 private:
  // The cast holds because the constructor takes nothing but a QRadioButton.
  QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* radioButtonFactory(const QString&, QObject* object) {
  auto* button = qobject_cast<QRadioButton*>(object);
  // Null leaves the object to Qt's other factories, so buttons with their own exclusivity keep the
  // standard interface.
  if (button == nullptr || button->autoExclusive()) return nullptr;
  return new RadioButtonInterface(button);
}

}  // namespace

void exposeAsRadioButton(QRadioButton* button) {
  static const bool installed = [] {
    QAccessible::installFactory(radioButtonFactory);
    return true;
  }();
  (void)installed;
  button->setAutoExclusive(false);
}

}  // namespace marivel
