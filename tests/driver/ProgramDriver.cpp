// Inside a started copy of the program, does what a test asks for on a local socket as a user would:
// keys and typing into the widget with the focus, a right click on it and a pick in the menu that opens, a
// look at the message boxes on screen, a click on one of their buttons, what a screen reader says of the
// widget with the focus, and how far it is scrolled. Loaded by Qt as a generic
// plugin (QT_QPA_GENERIC_PLUGINS=vellicordriver:<socket>); the program knows nothing of it. One request a
// line, one answer a line, both JSON objects.
#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QGenericPlugin>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

QWidget *FocusTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    // A closed message box leaves no window active where no window manager gives the main window back
    // its focus: the user clicks it back to the front.
    if (!QApplication::activeWindow())
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && qobject_cast<QMainWindow *>(window)) {
                QApplication::setActiveWindow(window);
                break;
            }
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

QList<QMessageBox *> ShownBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            boxes.append(box);
    return boxes;
}

// The program's own dialogs on screen that wait for an answer (modal ones: a splash window waits for
// none), message boxes left aside.
QList<QDialog *> ShownDialogs()
{
    QList<QDialog *> dialogs;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(window);
            dialog && dialog->isVisible() && dialog->isModal() && !qobject_cast<QMessageBox *>(dialog))
            dialogs.append(dialog);
    return dialogs;
}

// The lists of a dialog: its item views that are shown, in the order of their making, their headers left
// out.
QList<QAbstractItemView *> ListsOf(QDialog *dialog)
{
    QList<QAbstractItemView *> lists;
    for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
        if (view->isVisible() && !qobject_cast<QHeaderView *>(view))
            lists.append(view);
    return lists;
}

// What a dialog shows: its title, the texts of its labels, its buttons and the lines of its lists, one list
// after another, each line its columns' texts joined by tabs, with its check when it can be checked.
QJsonObject DialogJson(QDialog *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    QJsonArray buttons;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->isVisible())
            buttons.append(QJsonObject{{"text", button->text()}, {"enabled", button->isEnabled()},
                                       {"default", button->isDefault()}});
    QJsonArray rows;
    for (const QAbstractItemView *view : ListsOf(dialog)) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList columns;
            for (int column = 0; column < model->columnCount(); ++column)
                columns.append(model->index(row, column).data().toString());
            const QModelIndex first = model->index(row, 0);
            QJsonObject line{{"text", columns.join(u'\t')}};
            if (model->flags(first) & Qt::ItemIsUserCheckable)
                line.insert("checked", first.data(Qt::CheckStateRole).toInt() == Qt::Checked);
            rows.append(line);
        }
    }
    return {{"title", dialog->windowTitle()}, {"texts", QJsonArray::fromStringList(texts)}, {"buttons", buttons},
            {"rows", rows}};
}

// Types `text` key by key. A character beyond ASCII comes as an input method or a keyboard layout sends
// it: on a key without a code, carrying the character as its text.
void TypeText(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class Driver : public QObject {
public:
    explicit Driver(const QString &socket)
    {
        QLocalServer::removeServer(socket);
        server_.listen(socket);
        connect(&server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *client = server_.nextPendingConnection())
                connect(client, &QLocalSocket::readyRead, this, [this, client] { Serve(client); });
        });
    }

private:
    // A request that acts is answered once its action has been carried out and the program is back in its
    // event loop, so that the test's next step meets the program as the action left it. An action that
    // opens a modal window or a menu does not return while that window is open: its answer goes once the
    // window is on screen, from the window's own loop, where the next request is served; one that ends the
    // program, as it ends.
    struct Pending {
        QLocalSocket *connection = nullptr;
        QPointer<QLocalSocket> client;
        QJsonObject answer;
        QPointer<QWidget> modalBefore;
        QPointer<QWidget> popupBefore;
        bool acted = false;
        bool answered = false;
        QTimer watch;
    };

    void Serve(QLocalSocket *client)
    {
        while (!busy_.contains(client) && client->canReadLine()) {
            std::function<void()> action;
            const QJsonObject answer = Answer(QJsonDocument::fromJson(client->readLine()).object(), action);
            if (action)
                Carry(client, answer, std::move(action));
            else
                Reply(client, answer);
        }
    }

    void Carry(QLocalSocket *client, const QJsonObject &answer, std::function<void()> action)
    {
        busy_.insert(client);
        auto pending = std::make_shared<Pending>();
        pending->connection = client;
        pending->client = client;
        pending->answer = answer;
        pending->modalBefore = QApplication::activeModalWidget();
        pending->popupBefore = QApplication::activePopupWidget();
        pending->watch.setInterval(10);
        connect(&pending->watch, &QTimer::timeout, this, [this, watched = std::weak_ptr<Pending>(pending)] {
            if (const std::shared_ptr<Pending> pending = watched.lock(); !pending->acted && WindowOpenedSince(*pending))
                Finish(*pending);
        });
        connect(qApp, &QCoreApplication::aboutToQuit, &pending->watch,
                [this, ending = std::weak_ptr<Pending>(pending)] { Finish(*ending.lock()); });
        QTimer::singleShot(0, this, [this, pending, action = std::move(action)] {
            pending->watch.start();
            action();
            pending->acted = true;
            QTimer::singleShot(0, this, [this, pending] { Finish(*pending); });
        });
    }

    static bool WindowOpenedSince(const Pending &pending)
    {
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *popup = QApplication::activePopupWidget();
        return (modal && modal != pending.modalBefore && modal->isVisible()) ||
               (popup && popup != pending.popupBefore && popup->isVisible());
    }

    void Finish(Pending &pending)
    {
        pending.watch.stop();
        if (pending.answered)
            return;
        pending.answered = true;
        busy_.remove(pending.connection);
        if (pending.client) {
            Reply(pending.client, pending.answer);
            Serve(pending.client);
        }
    }

    static void Reply(QLocalSocket *client, const QJsonObject &answer)
    {
        client->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
        client->flush();
    }

    static QJsonObject Answer(const QJsonObject &request, std::function<void()> &action)
    {
        const QString what = request.value(u"do").toString();
        if (what == u"key" || what == u"type") {
            QPointer<QWidget> target = FocusTarget();
            if (!target)
                return {{"error", "no window has the focus"}};
            if (what == u"type") {
                const QString text = request.value(u"text").toString();
                action = [target, text] {
                    if (target)
                        TypeText(target, text);
                };
            } else {
                const QKeyCombination key = QKeySequence::fromString(request.value(u"key").toString())[0];
                action = [target, key] {
                    if (target)
                        QTest::keyClick(target, key.key(), key.keyboardModifiers());
                };
            }
            return {{"target", QString::fromLatin1(target->metaObject()->className())}};
        }
        if (what == u"rightclick") {
            // Where the user's mouse lands: the middle of the widget with the focus, or of its viewport when it
            // scrolls; through the window, as the window system delivers a click, so that the press also
            // asks for the widget's context menu.
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                return {{"error", "no widget has the focus"}};
            auto *area = qobject_cast<QAbstractScrollArea *>(focus);
            QPointer<QWidget> target = area ? area->viewport() : focus;
            action = [target] {
                if (!target)
                    return;
                QWidget *window = target->window();
                QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                                  target->mapTo(window, target->rect().center()));
            };
            return {{"target", QString::fromLatin1(focus->metaObject()->className())}};
        }
        if (what == u"pick") {
            // A click on the item of the open menu that reads `item` (its shortcut mark left out).
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return {{"error", "no menu is open"}};
            const QString item = request.value(u"item").toString();
            for (QAction *entry : menu->actions())
                if (entry->isVisible() && entry->isEnabled() && QString(entry->text()).remove(u'&') == item) {
                    QPointer<QMenu> open = menu;
                    const QPoint at = menu->actionGeometry(entry).center();
                    action = [open, at] {
                        if (open)
                            QTest::mouseClick(open->windowHandle(), Qt::LeftButton, {}, at);
                    };
                    return {{"picked", item}};
                }
            return {{"error", "the open menu has no enabled item " + item}};
        }
        if (what == u"menu") {
            // A click on the title of the main window's menu that reads `menu`, as the user's mouse opens it.
            const QString title = request.value(u"menu").toString();
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *window = qobject_cast<QMainWindow *>(top);
                if (!window || !window->isVisible())
                    continue;
                QPointer<QMenuBar> bar = window->menuBar();
                for (QAction *entry : bar->actions())
                    if (entry->isVisible() && QString(entry->text()).remove(u'&') == title) {
                        const QPoint at = bar->mapTo(window, bar->actionGeometry(entry).center());
                        action = [bar, at] {
                            if (bar)
                                QTest::mouseClick(bar->window()->windowHandle(), Qt::LeftButton, {}, at);
                        };
                        return {{"opened", title}};
                    }
            }
            return {{"error", "no main window shows the menu " + title}};
        }
        if (what == u"focus") {
            // As the window system left it: no window is made active for the question.
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                return {{"error", "no widget has the focus"}};
            QAccessibleInterface *widget = QAccessible::queryAccessibleInterface(focus);
            QAccessibleInterface *item = widget ? widget->focusChild() : nullptr;
            QJsonObject answer{{"window", focus->window()->windowTitle()},
                               {"widget", QString::fromLatin1(focus->metaObject()->className())},
                               {"name", widget ? widget->text(QAccessible::Name) : QString()},
                               {"item", item ? item->text(QAccessible::Name) : QString()}};
            if (auto *area = qobject_cast<QAbstractScrollArea *>(focus)) {
                answer.insert("scrolled", area->verticalScrollBar()->value());
                answer.insert("scrollEnd", area->verticalScrollBar()->maximum());
            }
            return answer;
        }
        if (what == u"boxes") {
            QJsonArray boxes;
            for (QMessageBox *box : ShownBoxes()) {
                QJsonArray buttons;
                for (QAbstractButton *button : box->buttons())
                    buttons.append(button->text());
                boxes.append(QJsonObject{{"title", box->windowTitle()}, {"text", box->text()}, {"buttons", buttons}});
            }
            return {{"boxes", boxes}};
        }
        if (what == u"dialogs") {
            QJsonArray dialogs;
            for (QDialog *dialog : ShownDialogs())
                dialogs.append(DialogJson(dialog));
            return {{"dialogs", dialogs}};
        }
        if (what == u"check") {
            // As the user checks a line: a click on it makes it the current one, Space checks it.
            const QString text = request.value(u"row").toString();
            for (QDialog *dialog : ShownDialogs())
                for (QAbstractItemView *view : ListsOf(dialog))
                    for (int row = 0; row < view->model()->rowCount(); ++row) {
                        const QModelIndex index = view->model()->index(row, 0);
                        if (!index.data().toString().contains(text))
                            continue;
                        QPointer<QAbstractItemView> list = view;
                        action = [list, row] {
                            if (!list)
                                return;
                            list->setFocus();
                            list->setCurrentIndex(list->model()->index(row, 0));
                            QTest::keyClick(list, Qt::Key_Space);
                        };
                        return {{"checked", text}};
                    }
            return {{"error", "no dialog lists a line with " + text}};
        }
        if (what == u"click") {
            const QString text = request.value(u"button").toString();
            // A message box's first: it stands over the dialog that it was shown from.
            QList<QAbstractButton *> buttons;
            for (QMessageBox *box : ShownBoxes())
                buttons += box->buttons();
            for (QDialog *dialog : ShownDialogs())
                for (QPushButton *button : dialog->findChildren<QPushButton *>())
                    if (button->isVisible() && button->isEnabled())
                        buttons.append(button);
            for (QAbstractButton *button : buttons)
                if (button->text() == text) {
                    QPointer<QAbstractButton> pressed = button;
                    action = [pressed] {
                        if (pressed)
                            pressed->click();
                    };
                    return {{"clicked", text}};
                }
            return {{"error", "no message box or dialog shows the button " + text}};
        }
        return {{"error", "unknown request " + what}};
    }

    QLocalServer server_;
    // The connections whose request is still being carried out.
    QSet<QLocalSocket *> busy_;
};

} // namespace

class ProgramDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProgramDriver.json")

public:
    QObject *create(const QString &key, const QString &socketName) override
    {
        return key.compare(u"vellicordriver", Qt::CaseInsensitive) == 0 ? new Driver(socketName) : nullptr;
    }
};

#include "ProgramDriver.moc"
