#include "core/base/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kiln {

void LowerThreadPriority() {
    sched_param param{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0) return;
    // On Linux a thread id names that one thread here.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
}

void BatchThreadPriority() {
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
}

} // namespace kiln
