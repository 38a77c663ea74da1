// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/selector_accessibility_linux.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

class NamedComboBox final : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return box()->accessibleName();
      case QAccessible::Value: return box()->currentText();
      default: return QAccessibleWidget::text(t);
    }
  }

  // The list of entries, as Qt's own combo box shows it.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == box()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    s.expandable = true;
    s.expanded = box()->view()->isVisible();
    return s;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) box()->showPopup();
  }

 private:
  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* NamedComboBoxFactory(const QString&, QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  if (box == nullptr || box->accessibleName().isEmpty() || box->isEditable()) return nullptr;
  return new NamedComboBox(box);
}

}  // namespace

void NameComboBoxesForScreenReaders() { QAccessible::installFactory(NamedComboBoxFactory); }
#endif  // defined(__linux__)
