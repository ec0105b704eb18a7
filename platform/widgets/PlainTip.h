#pragma once

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

// Qt shows a tip that looks like markup as markup: "Полужирный <b>" would lose its tag and "Перевод строки
// <br>" become a blank line. The program's tips name tags, paths and code pages from its lists, so each one
// is shown as the text it is. Header-only, so that the file-system control library shares it.
namespace platform::widgets {

// The tip that shows `text` character for character, its line breaks kept and no line wrapped.
inline QString PlainTipText(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// Shows `text` as the tip of `widget` at `globalPos`; an empty text hides the tip shown.
inline void ShowPlainTip(const QPoint &globalPos, const QString &text, QWidget *widget)
{
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, PlainTipText(text), widget);
}

// Shows the tip of a widget (a tool bar's button) as plain text for as long as the widget lives.
class PlainToolTip : public QObject {
public:
    static void Attach(QWidget *widget) { widget->installEventFilter(new PlainToolTip(widget)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        ShowPlainTip(static_cast<QHelpEvent *>(event)->globalPos(), widget->toolTip(), widget);
        return true;
    }

private:
    explicit PlainToolTip(QWidget *widget) : QObject(widget) {}
};

} // namespace platform::widgets
