#include "platform/editor/EditorControl.h"

#include "platform/text/AnsiCodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace platform::editor {

EditorControl::EditorControl(QWidget *parent) : QsciScintilla(parent) {}

void EditorControl::keyPressEvent(QKeyEvent *event)
{
    const QString kept = text::AnsiOnly(event->text());
    if (kept == event->text()) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    // The control takes one character from a key: the characters go in one by one.
    for (const QChar c : kept) {
        QKeyEvent mapped(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                         event->nativeVirtualKey(), event->nativeModifiers(), QString(c), event->isAutoRepeat());
        QsciScintilla::keyPressEvent(&mapped);
        event->setAccepted(mapped.isAccepted());
    }
}

void EditorControl::inputMethodEvent(QInputMethodEvent *event)
{
    // The composition shown meanwhile keeps one "?" for each code unit, so that the event's attributes
    // (cursor, formats), which count code units, still fit; the text committed is mapped as any text is.
    QString preedit = event->preeditString();
    for (QChar &c : preedit)
        if (!text::IsAnsiChar(c.unicode()))
            c = u'?';
    const QString commit = text::AnsiOnly(event->commitString());
    if (preedit == event->preeditString() && commit == event->commitString()) {
        QsciScintilla::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent mapped(preedit, event->attributes());
    mapped.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QsciScintilla::inputMethodEvent(&mapped);
    event->setAccepted(mapped.isAccepted());
}

QByteArray EditorControl::ClipboardText(bool &rectangular) const
{
    rectangular = false;
    const QMimeData *source = QGuiApplication::clipboard()->mimeData();
    return source && canInsertFromMimeData(source) ? fromMimeData(source, rectangular) : QByteArray();
}

QByteArray EditorControl::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    return text::AnsiOnly(QString::fromUtf8(QsciScintilla::fromMimeData(source, rectangular))).toUtf8();
}

} // namespace platform::editor
