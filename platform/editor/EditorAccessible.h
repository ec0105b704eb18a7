#pragma once

#include <QString>

class QsciScintillaBase;

namespace platform::editor {

// What a screen reader reads of the editor: the text on the screen around the caret, never the whole text,
// and its changes and the caret's moves told as they come. Offsets count UTF-16 code units from the start
// of that shown text, which moves with the view. Nothing of it runs while no assistive technology listens
// (QAccessible::isActive()), so that typing in a large text costs what it costs without it.
class EditorAccessible {
public:
    // Describes every control of this kind by the shown text; before the first control is made.
    static void Install();

    explicit EditorAccessible(QsciScintillaBase &control) : control_(control) {}

    // Before the control takes in `length` bytes at `position` or removes them, and before it takes a
    // whole new text.
    void BeforeInsert(long position, long length);
    void BeforeDelete(long position, long length);
    void BeforeNewText();
    // The control has brought its view up to date (SCN_UPDATEUI's flags): the changes and the caret's
    // move are told.
    void Updated(int updated);

private:
    // Keeps a change to be told once the control has made it. A change that is not one piece of the shown text, or a second change before the view was brought up
    // to date, is told as the shown text replaced.
    enum class Kind { Insertion, Deletion };
    void Keep(long position, long length, Kind kind);

    QsciScintillaBase &control_;
    struct Change {
        int offset = 0;
        QString removed;
        // Where the bytes put in lie once they are in.
        struct {
            long position = 0;
            long length = 0;
        } inserted;
    };
    // The change kept, if any, and the shown text before the first change since the last update.
    bool changed_ = false;
    bool wholeView_ = false;
    Change change_;
    QString before_;
    // The selection last told, to tell when it goes.
    bool selected_ = false;
};

} // namespace platform::editor
