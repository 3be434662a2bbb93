/*
 * Labels the calling thread through pthreads; a name over 15 characters leaves the old one
 * standing.
 */
#include "server/ThreadName.h"

#include <pthread.h>

namespace scores {

void NameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }

}  // namespace scores
