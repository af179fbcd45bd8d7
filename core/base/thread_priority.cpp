#include "core/base/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kiln {

void LowerThreadPriority() {
    // The lowest ordinary priority, not the idle class: on processors kept busy by other programs
    // an idle-class thread waits about a second for each turn, and leaving the program (or a
    // sanitizer stopping every thread at exit) then waits for it too.
    // On Linux a thread id names that one thread here.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
}

void BatchThreadPriority() {
    const sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
}

} // namespace kiln
