/*
 * Gives assistive technology a text interface to TickingBox, whose shown text may be held outside
 * the line edit. The factory wraps a box in a TickingBoxAccessible, which stores nothing itself
 * and asks the box on each call. Reads work whether the box draws cells or is live, while setting
 * a selection or the caret calls goLive() first, so that the line edit holds the shown text by
 * then.
 */
#include "ticking_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ticking_box.h"

namespace lz::ui::qt {
namespace {

class TickingBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TickingBoxAccessible(TickingBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast is needed because the text interface is a second base: its address differs from
        // that of the object, and a void pointer cannot adjust it later.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->shownText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // --- QAccessibleTextInterface --------------------------------------------

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // While cells are drawn, the line edit may hold an older text, so its selection says
        // nothing about the shown one.
        if (index != 0 || box()->drawsCells() || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = *start + int(box()->selectedText().size());
    }
    int selectionCount() const override {
        return !box()->drawsCells() && box()->hasSelectedText() ? 1 : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0 && !box()->drawsCells()) box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        box()->goLive();
        // The interface passes an end, QLineEdit takes a length: 2 to 5 selects 3 characters.
        box()->setSelection(start, end - start);
    }

    int cursorPosition() const override {
        // Cells are painted with the caret after the text, so "12:34" gives 5.
        return box()->drawsCells() ? int(box()->shownText().size()) : box()->cursorPosition();
    }
    void setCursorPosition(int position) override {
        box()->goLive();
        box()->setCursorPosition(position);
    }

    QString text(int start, int end) const override {
        const QString shown = box()->shownText();
        // The end is exclusive: 0 to 2 of "12:34" gives "12". A range outside the text gives
        // nothing rather than a clipped part.
        if (start < 0 || end > shown.size() || start > end) return {};
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return int(box()->shownText().size()); }

    QRect characterRect(int offset) const override {
        const QRect local = box()->characterRect(offset);
        if (local.isNull()) return {};
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->characterAt(box()->mapFromGlobal(point));
    }

    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return {};
    }

private:
    TickingBox* box() const { return static_cast<TickingBox*>(widget()); }
};

QAccessibleInterface* tickingBox(const QString& className, QObject* object) {
    // Qt also asks with the names of base classes, so only the exact name is accepted.
    if (!object || className != QLatin1String(TickingBox::staticMetaObject.className()))
        return nullptr;
    auto* box = qobject_cast<TickingBox*>(object);
    return box ? new TickingBoxAccessible(box) : nullptr;
}

}  // namespace

void installTickingBoxAccessible() {
    // The static initialiser runs once, so a call from every box's constructor adds a single
    // factory.
    static const bool installed = (QAccessible::installFactory(tickingBox), true);
    (void)installed;
}

}  // namespace lz::ui::qt
