#pragma once
#include <QList>
#include <QString>
#include <functional>

// Work that several computers do at once over one program folder, run by the test program started again in
// processes of its own. A task is registered by name at static initialisation; the test starts it in as many
// children as it likes, on its own program folder, and waits for them.
namespace TestSupport {

// index: 0 .. count-1; the child's computer name is "PC<index>". The exit code is the child's.
using ChildTask = std::function<int(int index)>;

struct ChildTaskRegistration
{
    ChildTaskRegistration(const char *name, ChildTask task);
};

// In main: when this process was started as a child, runs its task and returns true with its exit code.
bool RunChildTask(int &exitCode);

// Starts count children of task on the running test's program folder, lets them begin at the same moment and
// waits for them (a child that does not end within two minutes fails the test). Their exit codes, in order.
QList<int> RunChildren(const char *task, int count);

} // namespace TestSupport
