// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/selector_accessibility_linux.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// The combo box, named by its accessible name, and carrying the selected
// entry as its value and as its text (AT-SPI's Text interface, read-only): Qt
// 6.2-6.4 pass no value text to AT-SPI, so the text is where Orca and other
// readers find what the selector holds.
class NamedComboBox final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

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

  // ---- the text: the selected entry, read-only, no caret of its own ----
  QString text(int start, int end) const override { return Current().mid(start, Clamp(end) - start); }
  int characterCount() const override { return static_cast<int>(Current().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    return {};
  }

 private:
  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
  QString Current() const { return box()->currentIndex() < 0 ? QString() : box()->currentText(); }
  int Clamp(int end) const { return end < 0 || end > characterCount() ? characterCount() : end; }
};

QAccessibleInterface* NamedComboBoxFactory(const QString&, QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  if (box == nullptr || box->accessibleName().isEmpty() || box->isEditable()) return nullptr;
  return new NamedComboBox(box);
}

}  // namespace

void NameComboBoxesForScreenReaders() { QAccessible::installFactory(NamedComboBoxFactory); }

void AnnounceSelection(QComboBox& box, const QString& before) {
  if (!QAccessible::isActive()) return;
  // A reader hears the new entry as the text's change, as with an edit field.
  QAccessibleTextUpdateEvent changed(&box, 0, before, box.currentIndex() < 0 ? QString() : box.currentText());
  QAccessible::updateAccessibility(&changed);
}
#endif  // defined(__linux__)
