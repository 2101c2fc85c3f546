/* SANE's test backend reads each frame in a thread that asks for
   asynchronous cancellation, and it cancels that thread at the end of every
   frame, on the very read that delivers the last byte. When the cancel lands
   while the thread is inside free() (it frees its picture buffer right after
   its last write), the thread dies holding the allocator's lock; on its way
   out it waits for that lock itself, and the frontend's join waits for the
   thread: the scan hangs for ever. Any frontend can meet it, in any call
   order, a few times in a thousand pages on a busy machine. A cancel that
   lands inside the thread's last write() loses the buffer instead, which
   LeakSanitizer reports.

   Linked into the test programs that load SANE (and preloaded into the
   scanimage and tintora-cli they start), this library lets no such thread be
   cancelled: a thread that asks for asynchronous cancellation gets none at
   all. The backend closes its end of the pipe before it cancels, so the
   thread still ends at once, by the failed write (the backend ignores
   SIGPIPE) or because its frame is written, and frees what it holds.

   The backend's reader does lose its buffer when its write fails, that is
   when a page is cancelled before the thread wrote all of it. What such a
   thread allocates is not a leak of ours: under LeakSanitizer it is left out
   of the leak reports (the backend is unloaded by then, so a suppression
   could not name it). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <string.h>

/* LeakSanitizer's, where the program has it. */
extern void __lsan_disable(void) __attribute__((weak));

int pthread_setcanceltype(int type, int* oldtype) {
  int (*next)(int, int*);
  /* dlsym gives an object pointer; POSIX lets it hold a function. */
  void* found = dlsym(RTLD_NEXT, "pthread_setcanceltype");
  memcpy(&next, &found, sizeof next);
  if (!next) return ENOSYS;
  if (type != PTHREAD_CANCEL_ASYNCHRONOUS) return next(type, oldtype);
  if (__lsan_disable) __lsan_disable();
  const int result = pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, NULL);
  return result ? result : next(PTHREAD_CANCEL_DEFERRED, oldtype);
}

/* Referenced by the tests' SANE configuration, so that every test program
   that scans links this library. */
int tintora_sane_cancel_is_disabled(void) { return 1; }
