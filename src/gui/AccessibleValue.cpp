// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/AccessibleValue.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace marivel {

namespace {

// Gives chosen widgets an accessible role and a numeric value read from a ValueSource. exposeValue
// enters a widget in a shared table, and valueFactory looks it up there when Qt asks for an
// interface. announceValue reads the same source and sends a change event when the number differs
// from the last one recorded.
struct Exposed {
  QAccessible::Role role;
  ValueSource source;
  double last = 0;
};

// The widgets that have a value, by address; a widget leaves when it is destroyed.
QHash<QObject*, Exposed>& exposed() {
  static QHash<QObject*, Exposed> widgets;
  return widgets;
}

class ValueInterface final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // The source is copied, so the interface does not depend on the table entry staying where it is.
  ValueInterface(QWidget* widget, const Exposed& entry)
      : QAccessibleWidget(widget, entry.role), source_(entry.source) {}

  // QAccessibleWidget knows nothing of the second base; without this answer a client could not
  // reach the value methods.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::fromStdString(source_.read().text);
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return source_.read().current; }
  void setCurrentValue(const QVariant& value) override {
    // A source without a write function is read-only, and the request is dropped.
    if (source_.write) source_.write(value.toDouble());
  }
  QVariant maximumValue() const override { return source_.read().maximum; }
  QVariant minimumValue() const override { return source_.read().minimum; }
  QVariant minimumStepSize() const override { return source_.read().step; }

 private:
  ValueSource source_;
};

QAccessibleInterface* valueFactory(const QString&, QObject* object) {
  const auto it = exposed().constFind(object);
  if (it == exposed().constEnd() || !object->isWidgetType()) return nullptr;
  return new ValueInterface(static_cast<QWidget*>(object), *it);
}

}  // namespace

void exposeValue(QWidget* widget, int role, ValueSource source) {
  static const bool installed = [] {
    QAccessible::installFactory(valueFactory);
    return true;
  }();
  (void)installed;
  exposed().insert(widget, {QAccessible::Role(role), std::move(source), 0});
  // The address serves only as a key here. Removing it keeps a later object at the same address
  // from inheriting this entry.
  QObject::connect(widget, &QObject::destroyed, [widget] { exposed().remove(widget); });
}

void announceValue(QWidget* widget) {
  const auto it = exposed().find(widget);
  if (it == exposed().end()) return;
  const double now = it->source.read().current;
  // Two calls in a row at 5 send one event.
  if (now == it->last) return;
  // Stored before the event goes out, so a nested call with the same number stops at the
  // comparison.
  it->last = now;
  QAccessibleValueChangeEvent event(widget, now);
  QAccessible::updateAccessibility(&event);
}

}  // namespace marivel
