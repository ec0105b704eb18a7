#pragma once

#include "tests/ManagedDisplay.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <functional>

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

    QString Name(const Node &node) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    // The role as the bus names it: "combo box", "tool bar", "push button", "list", "page tab list".
    QString Role(const Node &node) const
    {
        const QDBusMessage reply = Call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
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
    static QString Unique(const char *what)
    {
        static int count = 0;
        return QStringLiteral("accessibility-test-%1-%2").arg(QLatin1String(what)).arg(++count);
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
