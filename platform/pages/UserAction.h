#pragma once

#include <QElapsedTimer>

// The user's last click or key in a pane. A page's script can click any link and load any address as
// often as it likes; what the user's own action brings about is the first navigation that follows it, and
// only while the engine itself holds a user's action for fresh (its transient activation, 5 seconds).
namespace platform::pages {

class UserAction {
public:
    // A mouse button was released or a key pressed in the page.
    void Seen()
    {
        since_.start();
        taken_ = false;
    }

    // Whether a fresh action of the user's stands behind what the page does now; each answers once.
    bool Take()
    {
        if (taken_ || !since_.isValid() || since_.hasExpired(FreshMs))
            return false;
        taken_ = true;
        return true;
    }

private:
    static constexpr qint64 FreshMs = 5000;
    QElapsedTimer since_;
    bool taken_ = false;
};

} // namespace platform::pages
