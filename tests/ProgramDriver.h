#pragma once

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>

#include <optional>

// A user's hands on a started copy of the program: the copy is started with the test driver inside it
// (tests/driver), which serves `socket`, and a test sends it keys and text for the widget with the focus,
// looks at the message boxes on screen and clicks their buttons, and hears what a screen reader says of
// the widget with the focus. A copy that does not answer within the
// time given is hanging: every call then fails.
class ProgramDriver {
public:
    struct Box {
        QString title;
        QString text;
        QStringList buttons;
    };

    // The widget with the focus: its window's title, its class, its accessible name, and the name of the
    // item in it that has the focus (a list's current entry), empty for a widget without items; in a
    // widget that scrolls, how far down it is scrolled and how far it can be, else -1.
    struct Focus {
        QString window;
        QString widget;
        QString name;
        QString item;
        int scrolled = -1;
        int scrollEnd = -1;
    };

    explicit ProgramDriver(QString socket) : socket_(std::move(socket)) {}

    // What the copy's environment needs for the driver to be loaded into it.
    void AddTo(QProcessEnvironment &environment) const
    {
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VELLICOR_BUILD_DIR "/tests/plugins"));
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vellicordriver:") + socket_);
    }

    // Presses the key combination (as QKeySequence writes it: "F12", "Ctrl+S") in the widget with the focus;
    // the class of that widget, or nothing when the copy did not answer. Like every call that acts, it
    // returns once the copy has carried the key out and waits for what comes next, or once a window that
    // the key opened is on screen, or as the copy ends.
    std::optional<QString> Key(const QString &key, int timeoutMs = 10000)
    {
        return Target(Ask({{"do", "key"}, {"key", key}}, timeoutMs));
    }

    // Presses the key as Key does but returns once the request is sent, so that a test can act on two
    // copies at once; Carried() then waits for it to be carried out.
    bool SendKey(const QString &key, int timeoutMs = 10000)
    {
        return Send({{"do", "key"}, {"key", key}}, QDeadlineTimer(timeoutMs));
    }

    // The class of the widget that took the key sent last, once it is carried out.
    std::optional<QString> Carried(int timeoutMs = 10000)
    {
        return Target(Receive(QDeadlineTimer(timeoutMs), timeoutMs));
    }

    // Types `text` into the widget with the focus; that widget's class, as for Key.
    std::optional<QString> Type(const QString &text, int timeoutMs = 10000)
    {
        return Target(Ask({{"do", "type"}, {"text", text}}, timeoutMs));
    }

    // Right-clicks the widget with the focus in its middle, as the user's mouse does, so that its context
    // menu opens; the class of that widget, as for Key.
    std::optional<QString> RightClick(int timeoutMs = 10000) { return Target(Ask({{"do", "rightclick"}}, timeoutMs)); }

    // Opens the main window's menu titled `menu` (its "&" left out) with a click on its title, as the user's
    // mouse does.
    bool OpenMenu(const QString &menu, int timeoutMs = 10000)
    {
        const std::optional<QJsonObject> answer = Ask({{"do", "menu"}, {"menu", menu}}, timeoutMs);
        return answer && answer->contains(u"opened");
    }

    // Clicks the item of the open menu that reads `item`.
    bool Pick(const QString &item, int timeoutMs = 10000)
    {
        const std::optional<QJsonObject> answer = Ask({{"do", "pick"}, {"item", item}}, timeoutMs);
        return answer && answer->contains(u"picked");
    }

    // Where the focus is, as the window system left it; nothing when no widget has it or the copy did not
    // answer.
    std::optional<Focus> FocusNow(int timeoutMs = 10000)
    {
        const std::optional<QJsonObject> answer = Ask({{"do", "focus"}}, timeoutMs);
        if (!answer)
            return std::nullopt;
        return Focus{answer->value(u"window").toString(), answer->value(u"widget").toString(),
                     answer->value(u"name").toString(),   answer->value(u"item").toString(),
                     answer->value(u"scrolled").toInt(-1), answer->value(u"scrollEnd").toInt(-1)};
    }

    // The message boxes shown now; nothing when the copy did not answer.
    std::optional<QList<Box>> Boxes(int timeoutMs = 10000)
    {
        const std::optional<QJsonObject> answer = Ask({{"do", "boxes"}}, timeoutMs);
        if (!answer)
            return std::nullopt;
        QList<Box> boxes;
        for (const QJsonValue &value : answer->value(u"boxes").toArray()) {
            const QJsonObject box = value.toObject();
            QStringList buttons;
            for (const QJsonValue &button : box.value(u"buttons").toArray())
                buttons.append(button.toString());
            boxes.append({box.value(u"title").toString(), box.value(u"text").toString(), buttons});
        }
        return boxes;
    }

    // The message boxes once at least one is shown, asking again until `timeoutMs` have passed; empty when
    // none came or the copy stopped answering.
    QList<Box> WaitForBoxes(int timeoutMs)
    {
        return WaitForShown<Box>(timeoutMs, [this](int remainingMs) { return Boxes(remainingMs); });
    }

    // A modal dialog of the program's own on screen (a message box aside): its title, the texts of its
    // labels, its buttons and the lines of its lists, one list after another.
    struct Dialog {
        struct Button {
            QString text;
            bool enabled = true;
            bool isDefault = false;
        };
        struct Row {
            // The columns' texts joined by tabs.
            QString text;
            // Whether the line can be checked, and is.
            bool checkable = false;
            bool checked = false;
        };
        QString title;
        QStringList texts;
        QList<Button> buttons;
        QList<Row> rows;
    };

    // The dialogs shown now; nothing when the copy did not answer.
    std::optional<QList<Dialog>> Dialogs(int timeoutMs = 10000)
    {
        const std::optional<QJsonObject> answer = Ask({{"do", "dialogs"}}, timeoutMs);
        if (!answer)
            return std::nullopt;
        QList<Dialog> dialogs;
        for (const QJsonValue &value : answer->value(u"dialogs").toArray()) {
            const QJsonObject shown = value.toObject();
            Dialog dialog{shown.value(u"title").toString(), {}, {}, {}};
            for (const QJsonValue &text : shown.value(u"texts").toArray())
                dialog.texts.append(text.toString());
            for (const QJsonValue &button : shown.value(u"buttons").toArray())
                dialog.buttons.append({button[u"text"].toString(), button[u"enabled"].toBool(),
                                       button[u"default"].toBool()});
            for (const QJsonValue &row : shown.value(u"rows").toArray())
                dialog.rows.append({row[u"text"].toString(), row.toObject().contains(u"checked"),
                                    row[u"checked"].toBool()});
            dialogs.append(dialog);
        }
        return dialogs;
    }

    // The dialogs once at least one is shown, as WaitForBoxes waits.
    QList<Dialog> WaitForDialogs(int timeoutMs)
    {
        return WaitForShown<Dialog>(timeoutMs, [this](int remainingMs) { return Dialogs(remainingMs); });
    }

    // Checks (or unchecks) the line of a shown dialog's lists whose first column holds `text`, as the user
    // does: the line is made the current one and Space pressed.
    bool Check(const QString &text, int timeoutMs = 10000)
    {
        const std::optional<QJsonObject> answer = Ask({{"do", "check"}, {"row", text}}, timeoutMs);
        return answer && answer->contains(u"checked");
    }

    // Clicks the button of a shown message box, or of a dialog, that reads `text`.
    bool Click(const QString &text, int timeoutMs = 10000)
    {
        const std::optional<QJsonObject> answer = Ask({{"do", "click"}, {"button", text}}, timeoutMs);
        return answer && answer->contains(u"clicked");
    }

    // Why the last call failed.
    QString problem;

private:
    // What `look` finds shown once it finds anything, asking again until `timeoutMs` have passed; empty
    // when nothing came or the copy stopped answering.
    template <typename Shown, typename Look>
    static QList<Shown> WaitForShown(int timeoutMs, const Look &look)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (true) {
            const std::optional<QList<Shown>> shown = look(int(qMax<qint64>(1, deadline.remainingTime())));
            if (!shown || !shown->isEmpty() || deadline.hasExpired())
                return shown.value_or(QList<Shown>());
            QThread::msleep(50);
        }
    }

    std::optional<QString> Target(const std::optional<QJsonObject> &answer)
    {
        if (!answer || !answer->contains(u"target"))
            return std::nullopt;
        return answer->value(u"target").toString();
    }

    std::optional<QJsonObject> Ask(const QJsonObject &request, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        if (!Send(request, deadline))
            return std::nullopt;
        return Receive(deadline, timeoutMs);
    }

    bool Send(const QJsonObject &request, const QDeadlineTimer &deadline)
    {
        // A late answer would be taken for the next request's: a copy lost once stays lost.
        if (lost_)
            return false;
        while (connection_.state() != QLocalSocket::ConnectedState) {
            connection_.connectToServer(socket_);
            if (connection_.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
            if (deadline.hasExpired()) {
                problem = QStringLiteral("the copy took no connection from its driver");
                return false;
            }
            QThread::msleep(50);
        }
        connection_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        connection_.flush();
        return true;
    }

    std::optional<QJsonObject> Receive(const QDeadlineTimer &deadline, int timeoutMs)
    {
        if (lost_)
            return std::nullopt;
        while (!connection_.canReadLine()) {
            if (deadline.hasExpired() ||
                !connection_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
                problem = connection_.state() == QLocalSocket::ConnectedState
                              ? QStringLiteral("the copy did not answer within %1 s").arg(timeoutMs / 1000.0)
                              : QStringLiteral("the copy dropped the connection: it has ended");
                lost_ = true;
                return std::nullopt;
            }
        }
        const QJsonObject answer = QJsonDocument::fromJson(connection_.readLine()).object();
        problem = answer.value(u"error").toString();
        if (!problem.isEmpty())
            return std::nullopt;
        return answer;
    }

    QString socket_;
    QLocalSocket connection_;
    bool lost_ = false;
};
