#pragma once

#include "tests/ManagedDisplay.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QObject>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <optional>

// The objects that a screen reader is told take the focus, in turn, each as the bus name of its program
// and its path there.
class FocusNotices : public QObject {
    Q_OBJECT

public:
    QList<QPair<QString, QString>> focused;

public slots:
    void StateChanged(const QDBusMessage &message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.size() >= 2 && arguments[0].toString() == u"focused" && arguments[1].toInt() == 1)
            focused.append({message.service(), message.path()});
    }
};

// What a screen reader is told of text changes, in turn, each as "insert 8 x" or "delete 9 y": the
// change, its offset and its text.
class TextNotices : public QObject {
    Q_OBJECT

public:
    QStringList changes;

public slots:
    void TextChanged(const QDBusMessage &message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.size() >= 4)
            changes.append(arguments[0].toString() + u' ' + QString::number(arguments[1].toInt()) + u' ' +
                           arguments[3].value<QDBusVariant>().variant().toString());
    }
};

// A session bus of its own with the accessibility bus behind it (D-Bus and at-spi2-core), switched on as
// a screen reader switches it on, and the accessibility tree of the programs started with its
// environment, read over the bus as a screen reader reads it. The bus ends with the object.
class AccessibilityBus {
public:
    // One object of the tree: the bus name of its program and its path there.
    struct Node {
        QString service;
        QString path;
    };

    explicit AccessibilityBus(const ManagedDisplay &display) : display_(display)
    {
        daemon_.setProcessEnvironment(display.environment(QProcessEnvironment::systemEnvironment()));
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        // Bounds a hang only: a machine busy with other work may take long to start the daemon.
        const QDeadlineTimer deadline(120000);
        while (!daemon_.canReadLine() && daemon_.state() != QProcess::NotRunning && !deadline.hasExpired())
            daemon_.waitForReadyRead(100);
        address_ = QString::fromLocal8Bit(daemon_.readLine().trimmed());
        if (address_.isEmpty()) {
            problem = QStringLiteral("dbus-daemon gave no address: ") + QString::fromLocal8Bit(daemon_.readAllStandardError());
            return;
        }
        session_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, Unique("session")));
        // What a screen reader does when it starts: the bus launcher starts with the first call.
        QDBusMessage enable = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                                             QStringLiteral("Set"));
        enable << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
               << QVariant::fromValue(QDBusVariant(true));
        const QDBusMessage enabled = session_->call(enable, QDBus::Block, 120000);
        const QDBusMessage bus = session_->call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                                              QStringLiteral("/org/a11y/bus"),
                                                                              QStringLiteral("org.a11y.Bus"),
                                                                              QStringLiteral("GetAddress")),
                                                QDBus::Block, 120000);
        if (enabled.type() == QDBusMessage::ErrorMessage || bus.arguments().isEmpty()) {
            problem = QStringLiteral("the accessibility bus did not start: ") + enabled.errorMessage() + bus.errorMessage();
            return;
        }
        a11y_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.arguments().first().toString(),
                                                                                Unique("a11y")));
        if (!a11y_->isConnected())
            problem = QStringLiteral("no connection to the accessibility bus: ") + a11y_->lastError().message();
    }

    ~AccessibilityBus()
    {
        for (const auto *connection : {&a11y_, &session_})
            if (*connection)
                QDBusConnection::disconnectFromBus((*connection)->name());
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
        daemon_.waitForFinished();
    }

    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    bool ready() const { return a11y_ && a11y_->isConnected(); }

    // `environment` for a program that screen readers reach over this bus.
    QProcessEnvironment environment(QProcessEnvironment environment) const
    {
        environment = display_.environment(std::move(environment));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        return environment;
    }

    // The programs on the bus, by their names, waited for until `named` is one of them.
    std::optional<Node> WaitForProgram(const QString &named, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            for (const Node &program : Children({QStringLiteral("org.a11y.atspi.Registry"),
                                                 QStringLiteral("/org/a11y/atspi/accessible/root")}))
                if (Name(program) == named)
                    return program;
            QThread::msleep(100);
        }
        problem = QStringLiteral("no program named \"%1\" on the accessibility bus").arg(named);
        return std::nullopt;
    }

    QList<Node> Children(const Node &node) const
    {
        QList<Node> children;
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        if (reply.arguments().isEmpty())
            return children;
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            Node child;
            QDBusObjectPath path;
            list.beginStructure();
            list >> child.service >> path;
            list.endStructure();
            child.path = path.path();
            children.append(child);
        }
        list.endArray();
        return children;
    }

    QString Name(const Node &node) const { return Property(node, QStringLiteral("Name")); }
    QString Description(const Node &node) const { return Property(node, QStringLiteral("Description")); }

    // The role as the bus names it: "combo box", "tool bar", "push button", "list", "page tab list".
    QString Role(const Node &node) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
    }

    // From now on, notes in `focus` each object that a screen reader is told takes the focus, registered for
    // the notice as a screen reader registers; false when the registry refused. The notices arrive as this
    // process handles its events.
    bool WatchFocus()
    {
        if (!Register(QStringLiteral("object:state-changed:focused")))
            return false;
        return a11y_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                              QStringLiteral("StateChanged"), &focus, SLOT(StateChanged(QDBusMessage)));
    }

    // From now on, notes in `text` each change of text that a screen reader is told of; false when the
    // registry refused.
    bool WatchText()
    {
        if (!Register(QStringLiteral("object:text-changed")))
            return false;
        return a11y_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                              QStringLiteral("TextChanged"), &text, SLOT(TextChanged(QDBusMessage)));
    }

    TextNotices text;

    // The object's text as its text interface gives it, whole.
    QString Text(const Node &node) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"),
                                        {QVariant::fromValue(0), QVariant::fromValue(-1)});
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
    }

    // Where the caret is in the object's text; -1 when it tells none.
    int CaretOffset(const Node &node) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CaretOffset")});
        return reply.arguments().isEmpty() ? -1 : reply.arguments().first().value<QDBusVariant>().variant().toInt();
    }

    // The line of the object's text that holds `offset`, its line end dropped, as a screen reader reads
    // the line under the caret.
    QString LineAt(const Node &node, int offset) const
    {
        constexpr int LineStart = 5; // ATSPI_TEXT_BOUNDARY_LINE_START
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetTextAtOffset"),
                                        {QVariant::fromValue(offset), QVariant::fromValue(uint(LineStart))});
        if (reply.arguments().isEmpty())
            return {};
        QString line = reply.arguments().first().toString();
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        return line;
    }

    // The object last told to take the focus; none before any.
    std::optional<Node> LastFocused() const
    {
        if (focus.focused.isEmpty())
            return std::nullopt;
        return Node{focus.focused.last().first, focus.focused.last().second};
    }

    FocusNotices focus;

    // Whether the object is in the state of this number (AtspiStateType: 4 checked, 25 showing).
    bool HasState(const Node &node, int state) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        if (reply.arguments().isEmpty())
            return false;
        const QDBusArgument words = reply.arguments().first().value<QDBusArgument>();
        QList<uint> bits;
        words >> bits;
        return state / 32 < bits.size() && (bits[state / 32] >> (state % 32) & 1u);
    }

    // The names of the object's actions, as a screen reader lists them.
    QStringList Actions(const Node &node) const
    {
        QStringList names;
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
        if (reply.arguments().isEmpty())
            return names;
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString name, description, keys;
            list.beginStructure();
            list >> name >> description >> keys;
            list.endStructure();
            names << name;
        }
        list.endArray();
        return names;
    }

    // Does the object's action of this name (case aside), as a screen reader does; false when it has none.
    bool DoAction(const Node &node, const QString &name) const
    {
        const qsizetype index = Actions(node).indexOf(
            QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(name)),
                               QRegularExpression::CaseInsensitiveOption));
        if (index < 0)
            return false;
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"),
                                        {QVariant::fromValue(int(index))});
        return !reply.arguments().isEmpty() && reply.arguments().first().toBool();
    }

    // Where the object is on the screen.
    QRect Extents(const Node &node) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"),
                                        {QVariant::fromValue(uint(0))});
        if (reply.arguments().isEmpty())
            return {};
        const QDBusArgument box = reply.arguments().first().value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        box.beginStructure();
        box >> x >> y >> width >> height;
        box.endStructure();
        return {x, y, width, height};
    }

    // Every object below `node`, depth first, whose role and name are these; what lies inside the items of
    // lists, trees and tables is not looked into.
    QList<Node> FindAll(const Node &node, const QString &role, const QString &name) const
    {
        QList<Node> found;
        for (const Node &child : Children(node)) {
            const QString childRole = Role(child);
            if (childRole == role && Name(child) == name)
                found << child;
            if (childRole != u"list item" && childRole != u"tree item" && childRole != u"table cell" &&
                childRole != u"check box")
                found << FindAll(child, role, name);
        }
        return found;
    }

    std::optional<Node> Find(const Node &node, const QString &role, const QString &name) const
    {
        const QList<Node> found = FindAll(node, role, name);
        return found.isEmpty() ? std::nullopt : std::optional<Node>(found.first());
    }

    // Every object below `node` with its role and name, each as "role: name", without what lies inside
    // the objects whose role `leaf` takes (a list's entries, a tree's nodes).
    QStringList Walk(const Node &node, const std::function<bool(const QString &role)> &leaf) const
    {
        QStringList found;
        for (const Node &child : Children(node)) {
            const QString role = Role(child);
            found << role + QStringLiteral(": ") + Name(child);
            if (!leaf(role))
                found << Walk(child, leaf);
        }
        return found;
    }

    QString problem;

private:
    // Registers for the notices of `event`, as a screen reader registers; false when the registry refused.
    bool Register(const QString &event)
    {
        const QDBusMessage registered = a11y_->call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                           QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"))
                << event,
            QDBus::Block, 10000);
        if (registered.type() == QDBusMessage::ErrorMessage) {
            problem = QStringLiteral("no notices of %1: ").arg(event) + registered.errorMessage();
            return false;
        }
        return true;
    }

    static QString Unique(const char *what)
    {
        static int count = 0;
        return QStringLiteral("accessibility-test-%1-%2").arg(QLatin1String(what)).arg(++count);
    }

    QString Property(const Node &node, const QString &name) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Accessible"), name});
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    QDBusMessage Call(const Node &node, const QString &interface, const QString &method, const QVariantList &arguments = {}) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        call.setArguments(arguments);
        return a11y_->call(call, QDBus::Block, 10000);
    }

    const ManagedDisplay &display_;
    QProcess daemon_;
    QString address_;
    std::unique_ptr<QDBusConnection> session_;
    std::unique_ptr<QDBusConnection> a11y_;
};
