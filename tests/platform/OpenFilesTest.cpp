#include "platform/files/OpenFiles.h"
#include "tests/OpenFilesLimit.h"

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace files = platform::files;

namespace {

// Opens descriptors while it lives.
struct OpenDescriptors {
    explicit OpenDescriptors(int count)
    {
        for (int i = 0; i < count; ++i)
            fds.push_back(::open("/", O_RDONLY | O_CLOEXEC));
    }
    ~OpenDescriptors()
    {
        for (const int fd : fds)
            ::close(fd);
    }
    std::vector<int> fds;
};

// The room left under a limit is counted from the descriptors themselves: those opened meanwhile are taken
// from it, a gap below an open one is room too, and the count stops at what is asked for.
TEST(OpenFiles, TheFreeDescriptorsAreTheLimitLessTheOpenOnesCountedUpToWhatIsAsked)
{
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    const int highest = HighestOpenDescriptor();
    ASSERT_LT(highest, 4000);
    LimitOpenFiles(rlim_t(highest + 1), false);
    const int gaps = files::FreeDescriptors(4096);
    LimitOpenFiles(rlim_t(highest + 41), false);
    EXPECT_EQ(files::OpenFilesLimit(), rlim_t(highest + 41));
    EXPECT_EQ(files::FreeDescriptors(4096), gaps + 40);
    EXPECT_EQ(files::FreeDescriptors(25), 25);
    {
        OpenDescriptors more(30);
        EXPECT_EQ(files::FreeDescriptors(4096), gaps + 10);
        ::close(more.fds.back());
        EXPECT_EQ(files::FreeDescriptors(4096), gaps + 11);
        more.fds.pop_back();
    }
    EXPECT_EQ(files::FreeDescriptors(4096), gaps + 40);
    ::setrlimit(RLIMIT_NOFILE, &old);
}

} // namespace
