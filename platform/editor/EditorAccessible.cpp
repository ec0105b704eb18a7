/*
 * Gives screen readers a text interface to the Scintilla control that covers only a window of
 * shown text around the caret, and turns the control's edits into Qt accessibility events. Shown
 * works out that window of byte positions and its text afresh on each use, so every offset that
 * Accessible hands out or takes is relative to the window at that moment. Factory is put in front
 * of later factories once Install has run. EditorAccessible's Before* methods must run before the
 * control changes its text and Updated after it: Keep holds the pending change between them, and
 * Updated tells it, then the caret and the selection.
 */
#include "platform/editor/EditorAccessible.h"

#include "platform/editor/ScintillaCall.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessibleWidget>

#include <algorithm>

namespace platform::editor {

namespace {

using Base = QsciScintillaBase;

// How far the shown text reaches on either side of the caret, in bytes: a screenful of long lines is
// cut there, so that a line of megabytes is never read whole.
constexpr long Reach = 1 << 14;

bool IsContinuation(const QsciScintillaBase &control, long position)
{
    // A byte whose top two bits are 10 is a UTF-8 continuation byte, so a position on it lies
    // inside a character; for example 0xB0 & 0xC0 == 0x80.
    return (static_cast<unsigned char>(Sci(&control, Base::SCI_GETCHARAT, static_cast<unsigned long>(position))) &
            0xC0) == 0x80;
}

// The control's text between two byte positions.
QString Bytes(const QsciScintillaBase &control, long from, long to)
{
    // An empty or reversed range gives an empty string without asking the control for a pointer.
    if (to <= from)
        return {};
    // The bytes are read straight from the control's buffer and copied into a QString at once, so
    // nothing holds on to the pointer.
    const auto *bytes = reinterpret_cast<const char *>(
        Sci(&control, Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return QString::fromUtf8(bytes, to - from);
}

// The lines on the screen, or the caret's line when the view was scrolled away from it, within Reach of
// the caret, as byte positions of the control and the text between them.
struct Shown {
    long start = 0;
    long end = 0;
    QString text;

    explicit Shown(const QsciScintillaBase &control) : control_(&control)
    {
        const long length = Sci(&control, Base::SCI_GETLENGTH);
        const long caret = Sci(&control, Base::SCI_GETCURRENTPOS);
        const long caretLine = Sci(&control, Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
        const long top = Sci(&control, Base::SCI_GETFIRSTVISIBLELINE);
        long first = Sci(&control, Base::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(top));
        // SCI_DOCLINEFROMVISIBLE maps display lines to document lines, so folded and wrapped lines
        // count as the screen shows them.
        long last = Sci(&control, Base::SCI_DOCLINEFROMVISIBLE,
                        static_cast<unsigned long>(top + Sci(&control, Base::SCI_LINESONSCREEN)));
        // When the caret's line is off the screen, the window shrinks to that line alone, so the
        // caret always lies between start and end.
        if (caretLine < first || caretLine > last)
            first = last = caretLine;
        // Example: with the caret at byte 100000 on a line that starts at 0, start = max(0, 100000
        // - 16384) = 83616, then moved forward past any continuation bytes.
        start = std::max(Sci(&control, Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first)), caret - Reach);
        // A negative answer, for a line past the text, is taken as the text's end.
        const long next = Sci(&control, Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1));
        end = std::min(next < 0 ? length : next, std::min(length, caret + Reach));
        // Whole characters only.
        while (start < caret && IsContinuation(control, start))
            ++start;
        // Trimming moves start forward and end backward, never across the caret, so a cut inside a
        // multi-byte character drops it instead of splitting it; at end == length no byte lies
        // there to test.
        while (end > caret && end < length && IsContinuation(control, end))
            --end;
        text = Bytes(start, end);
    }

    QString Bytes(long from, long to) const { return editor::Bytes(*control_, from, to); }

    // Both ends count, so the caret at the window's very end, or an insertion right after it, is
    // still held.
    bool Holds(long position) const { return position >= start && position <= end; }

    // The offset of a byte position of the shown text.
    int OffsetOf(long position) const
    {
        // Counts the UTF-16 code units from start to the position; a position outside the window
        // is clamped first, so it maps to 0 or to the window's length.
        return static_cast<int>(Bytes(start, std::clamp(position, start, end)).size());
    }
    // The byte position of an offset, clamped to the shown text.
    long PositionOf(int offset) const
    {
        // The inverse of OffsetOf: the first `offset` code units are encoded back to UTF-8 and
        // their byte count is added to start, so two Cyrillic letters of two bytes each give start
        // + 4.
        return start + text.first(std::clamp(offset, 0, static_cast<int>(text.size()))).toUtf8().size();
    }

private:
    const QsciScintillaBase *control_;
};

// Each query builds a new Shown, so answers follow the view as it scrolls and nothing is cached
// between calls.
class Accessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit Accessible(QsciScintillaBase *control) : QAccessibleWidget(control, QAccessible::EditableText) {}
    // The widget's name, description and the like stay as they are beside the text interface's text.
    using QAccessibleWidget::text;

    // The text interface is this same object; every other interface is left to QAccessibleWidget.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        state.readOnly = Sci(control(), Base::SCI_GETREADONLY) != 0;
        state.selectableText = true;
        return state;
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = Shown(*control()).text;
        // Offsets are clamped to the window and the end is kept at or after the start, so a
        // reversed or out-of-range request gives an empty or shortened string.
        startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown(*control()).text.size()); }

    int cursorPosition() const override
    {
        return Shown(*control()).OffsetOf(Sci(control(), Base::SCI_GETCURRENTPOS));
    }
    void setCursorPosition(int position) override
    {
        // PositionOf clamps, so an offset past the window puts the caret at the window's edge.
        Sci(control(), Base::SCI_GOTOPOS, static_cast<unsigned long>(Shown(*control()).PositionOf(position)));
    }

    int selectionCount() const override
    {
        // Only the selection's start and end are read, so at most one selection is reported, and
        // an empty one counts as none.
        return Sci(control(), Base::SCI_GETSELECTIONSTART) != Sci(control(), Base::SCI_GETSELECTIONEND) ? 1 : 0;
    }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // An index other than 0, or no selection, leaves both offsets at 0.
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        const Shown shown(*control());
        *startOffset = shown.OffsetOf(Sci(control(), Base::SCI_GETSELECTIONSTART));
        *endOffset = shown.OffsetOf(Sci(control(), Base::SCI_GETSELECTIONEND));
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        // Collapses the selection onto the caret, which stays where it was.
        if (selectionIndex == 0)
            Sci(control(), Base::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(Sci(control(), Base::SCI_GETCURRENTPOS)));
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const Shown shown(*control());
        // Each offset is mapped on its own, so a reversed pair selects backwards with the caret at
        // the end offset.
        Sci(control(), Base::SCI_SETSEL, static_cast<unsigned long>(shown.PositionOf(startOffset)),
            shown.PositionOf(endOffset));
    }

    QRect characterRect(int offset) const override
    {
        const Shown shown(*control());
        const long position = shown.PositionOf(offset);
        const auto at = static_cast<unsigned long>(position);
        const int x = static_cast<int>(Sci(control(), Base::SCI_POINTXFROMPOSITION, 0, position));
        const int y = static_cast<int>(Sci(control(), Base::SCI_POINTYFROMPOSITION, 0, position));
        const long after = Sci(control(), Base::SCI_POSITIONAFTER, at);
        // The width runs to the next character's x; at a line's end the next position can lie on
        // the next line with a smaller x, so the width is kept at least 1.
        const int width = std::max(1, static_cast<int>(Sci(control(), Base::SCI_POINTXFROMPOSITION, 0, after)) - x);
        const int height = static_cast<int>(
            Sci(control(), Base::SCI_TEXTHEIGHT, static_cast<unsigned long>(Sci(control(), Base::SCI_LINEFROMPOSITION, at))));
        // Scintilla's points are relative to the viewport, so the box is mapped to global screen
        // coordinates.
        return {control()->viewport()->mapToGlobal(QPoint(x, y)), QSize(width, height)};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = control()->viewport()->mapFromGlobal(point);
        // SCI_POSITIONFROMPOINTCLOSE gives -1 for a point near no character; that, or a position
        // outside the window, gives -1 here.
        const long position = Sci(control(), Base::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(local.x()), local.y());
        const Shown shown(*control());
        return position >= 0 && shown.Holds(position) ? shown.OffsetOf(position) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const Shown shown(*control());
        // SCI_SCROLLRANGE brings its second argument into view first, so the substring's start
        // wins when the whole substring does not fit.
        Sci(control(), Base::SCI_SCROLLRANGE, static_cast<unsigned long>(shown.PositionOf(endIndex)),
            shown.PositionOf(startIndex));
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QsciScintillaBase *control() const { return static_cast<QsciScintillaBase *>(widget()); }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // Only widgets described under the class name QsciScintilla get this interface; nullptr lets
    // Qt ask the next factory.
    if (className == QLatin1String("QsciScintilla") && object->isWidgetType())
        return new Accessible(static_cast<QsciScintillaBase *>(object));
    return nullptr;
}

} // namespace

// A function-local static is initialized once, so repeated calls install the factory only once.
void EditorAccessible::Install()
{
    // Qt asks the factories in the order they were installed: this one goes before the control's own,
    // which counts the characters from the text's start at every change and every caret move.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}

void EditorAccessible::Keep(long position, long length, Kind kind)
{
    const Shown shown(control_);
    // A change is kept as one piece only when it starts inside the window and is no longer than
    // Reach, and a deletion must also end inside it; an insertion may run past the end, since it
    // only pushes text on.
    const bool within = shown.Holds(position) && length <= Reach &&
                        (kind == Kind::Insertion || position + length <= shown.end);
    // First change since the last update: the window's text is saved for a possible whole-window
    // replacement, and the piece is kept when it qualifies.
    if (!changed_) {
        changed_ = true;
        before_ = shown.text;
        wholeView_ = !within;
        if (within) {
            change_ = Change{};
            change_.offset = shown.OffsetOf(position);
            // A deletion's text is read now, while it is still there; an insertion's bytes are
            // read in Updated, once they are in, from the same start.
            if (kind == Kind::Deletion)
                change_.removed = shown.Bytes(position, position + length);
            else
                change_.inserted = {position, length};
        }
        return;
    }
    // Typing over a selection: what was removed, then what goes in at its place.
    if (!wholeView_ && within && kind == Kind::Insertion && change_.inserted.length == 0 &&
        shown.OffsetOf(position) == change_.offset) {
        // Example: with "abc" selected at offset 5, typing "x" keeps a deletion of "abc" at 5,
        // then this insertion at 5, and Updated sends one replacement of "abc" by "x".
        change_.inserted = {position, length};
        return;
    }
    // Any other second change turns the pending change into a replacement of the whole window,
    // from before_ to the text after.
    wholeView_ = true;
}

void EditorAccessible::BeforeInsert(long position, long length)
{
    if (QAccessible::isActive())
        Keep(position, length, Kind::Insertion);
}

void EditorAccessible::BeforeDelete(long position, long length)
{
    if (QAccessible::isActive())
        Keep(position, length, Kind::Deletion);
}

void EditorAccessible::BeforeNewText()
{
    if (!QAccessible::isActive())
        return;
    // before_ keeps the window from before the first change, even when a new text follows edits
    // that are still pending.
    if (!changed_)
        before_ = Shown(control_).text;
    changed_ = wholeView_ = true;
}

void EditorAccessible::Updated(int updated)
{
    if (!QAccessible::isActive()) {
        // A change kept before listeners went away is dropped here, so it is never told later.
        changed_ = false;
        return;
    }
    // A scroll alone changes neither the text nor the caret; a change kept waits for its own update.
    if (!(updated & (Base::SC_UPDATE_CONTENT | Base::SC_UPDATE_SELECTION)))
        return;
    QsciScintillaBase *control = &control_;
    if (changed_) {
        changed_ = false;
        // What went in is read where it now is: nothing else changed since it was kept.
        const QString inserted =
            Bytes(control_, change_.inserted.position, change_.inserted.position + change_.inserted.length);
        // The whole-window case reports offset 0 with the old and the new window text.
        if (wholeView_) {
            QAccessibleTextUpdateEvent replaced(control, 0, before_, Shown(control_).text);
            QAccessible::updateAccessibility(&replaced);
        } else if (!change_.removed.isEmpty() && !inserted.isEmpty()) {
            QAccessibleTextUpdateEvent replaced(control, change_.offset, change_.removed, inserted);
            QAccessible::updateAccessibility(&replaced);
        } else if (!change_.removed.isEmpty()) {
            QAccessibleTextRemoveEvent removed(control, change_.offset, change_.removed);
            QAccessible::updateAccessibility(&removed);
        } else if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent insertion(control, change_.offset, inserted);
            QAccessible::updateAccessibility(&insertion);
        }
        // Cleared so that the next update starts with no pending change and no old window.
        before_.clear();
        change_ = {};
    }
    // The interface is asked of Qt, so the offsets sent are the ones it reports, and nothing is
    // sent when the control has none.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr;
    if (!text)
        return;
    // The caret's offset is sent on every content or selection update, whether it moved or not.
    QAccessibleTextCursorEvent moved(control, text->cursorPosition());
    QAccessible::updateAccessibility(&moved);
    const bool selected = text->selectionCount() > 0;
    // A selection is told while one exists and once more when it goes, then as 0 to 0, which is
    // what selection() gives when there is none.
    if (selected || selected_) {
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        QAccessibleTextSelectionEvent selection(control, start, end);
        QAccessible::updateAccessibility(&selection);
    }
    selected_ = selected;
}

} // namespace platform::editor
