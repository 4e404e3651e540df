/* Heap probe for the soak run (tools/soak.sh builds it and preloads it into the game only).
 * Resident memory moves in steps of whole pages and arenas and with the GL driver's code
 * caches, which hides small leaks; the bytes the C heap has handed out and not taken back
 * do not. A thread appends that figure (glibc's mallinfo2, all arenas) with the time of the
 * system's monotonic clock to the file named by RIFT_HEAP_FILE ten times a second; the soak
 * monitor matches the times with its frame reports.
 * Not for sanitized builds, which bring their own allocator. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int heapFile = -1;

static void* sampleHeap(void* unused) {
    (void)unused;
    char line[96];
    for (;;) {
        struct mallinfo2 info = mallinfo2();
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        /* in use: small blocks handed out plus blocks served by mmap */
        const int length = snprintf(line, sizeof line, "%ld.%09ld %zu\n", (long)now.tv_sec, now.tv_nsec,
                                    info.uordblks + info.hblkhd);
        if (length > 0) (void)!write(heapFile, line, (size_t)length);
        usleep(100 * 1000);
    }
    return NULL;
}

__attribute__((constructor)) static void startHeapProbe(void) {
    const char* path = getenv("RIFT_HEAP_FILE");
    if (!path || !*path) return;
    heapFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (heapFile < 0) return;
    /* children of the game (none today) must not write into the same file */
    unsetenv("RIFT_HEAP_FILE");
    pthread_t thread;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_create(&thread, &attributes, sampleHeap, NULL);
    pthread_attr_destroy(&attributes);
}
