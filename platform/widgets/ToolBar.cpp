/*
 * Keeps a tool bar whose actions are addressed by 1-based position, separators included, each
 * carrying its key in the action's data. A triggered action emits ButtonClick with that key. Add
 * inserts before the button now at the position. Each button widget Qt shows for an added or
 * changed action gets its accessible name in actionEvent, and on adding also a plain-text tip.
 */
#include "platform/widgets/ToolBar.h"

#include "platform/widgets/PlainTip.h"

#include <QAction>
#include <QActionEvent>
#include <QToolButton>

ToolBar::ToolBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The button that a bar too narrow for its buttons shows at its end, to reach the rest; Qt leaves it
    // nameless.
    if (auto *more = findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly))
        more->setAccessibleName(QStringLiteral("Остальные кнопки"));
    connect(this, &QToolBar::actionTriggered, this, [this](QAction *button) {
        emit ButtonClick(button->data().toString());
    });
}

void ToolBar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionRemoved)
        return;
    // A button with a caption is named by it, as Qt names every button.
    QAction *button = event->action();
    QWidget *shown = widgetForAction(button);
    if (!shown)
        return;
    // An empty name leaves Qt to name the button by its caption, so only a picture-only button
    // takes its tip. ActionChanged runs this too, so a later tip or caption renames the button.
    shown->setAccessibleName(button->text().isEmpty() ? button->toolTip() : QString());
    if (event->type() == QEvent::ActionAdded)
        platform::widgets::PlainToolTip::Attach(shown);
}

QAction *ToolBar::Button(int position) const
{
    const QList<QAction *> buttons = actions();
    return position >= 1 && position <= buttons.size() ? buttons[position - 1] : nullptr;
}

int ToolBar::Add(int position, const QString &key, const QString &caption, ButtonStyle style, const QIcon &picture)
{
    // Button gives null for 0 or a position past the end, and insertAction with null appends.
    QAction *before = Button(position);
    QAction *button = style == Separator ? new QAction(this) : new QAction(picture, caption, this);
    button->setSeparator(style == Separator);
    button->setData(key);
    insertAction(before, button);
    // The position is read back because it is where the button landed: adding at 9 on a bar of two
    // returns 3.
    return int(actions().indexOf(button)) + 1;
}

void ToolBar::Clear()
{
    const QList<QAction *> buttons = actions();
    clear();
    // clear() takes the actions off the bar, while Add made them children of the bar, so they are
    // deleted here.
    qDeleteAll(buttons);
}

QString ToolBar::Key(int position) const
{
    const QAction *button = Button(position);
    return button ? button->data().toString() : QString();
}

bool ToolBar::IsSeparator(int position) const
{
    const QAction *button = Button(position);
    return button && button->isSeparator();
}

QString ToolBar::ToolTip(int position) const
{
    const QAction *button = Button(position);
    return button ? button->toolTip() : QString();
}

void ToolBar::SetToolTip(int position, const QString &toolTip)
{
    if (QAction *button = Button(position))
        button->setToolTip(toolTip);
}

QIcon ToolBar::Picture(int position) const
{
    const QAction *button = Button(position);
    return button ? button->icon() : QIcon();
}

void ToolBar::Click(int position)
{
    QAction *button = Button(position);
    if (!button || button->isSeparator())
        return;
    if (auto *shown = qobject_cast<QToolButton *>(widgetForAction(button)))
        shown->click();
}
