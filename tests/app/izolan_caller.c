/* Another program calling the engine in a run folder, as a front end of its
 * own does, over and over until a file appears:
 *
 *     izolan_caller FOLDER ECHO DONE
 *
 * In FOLDER (whose Names.dat names this program's input and its echo ECHO)
 * it tries the folder's lock file every millisecond, without keeping it,
 * until the folder is free (so that it calls the engine within a millisecond
 * of any moment the folder is unlocked), then removes ECHO and calls. A call
 * refused with 39 that wrote nothing is tried again at once; after any other
 * it prints one line, the status and then "own" when ECHO was written by the
 * call, "none" when it was not, and pauses 200 ms (so that other runs find
 * the folder free). At the end it prints "refused N", the count of calls
 * refused. It stops when DONE exists. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

extern int IZOLAN(int mode);

/* Whether the folder's lock file is free now (or missing). */
static int folder_free(void) {
    const int fd = open("zolan.lock", O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 1;
    const int free_now = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free_now;
}

int main(int argc, char** argv) {
    if (argc != 4 || chdir(argv[1]) != 0) {
        fprintf(stderr, "usage: izolan_caller FOLDER ECHO DONE\n");
        return 2;
    }
    const struct timespec pause = {0, 200000000}, probe = {0, 1000000};
    long refused = 0;
    while (access(argv[3], F_OK) != 0) {
        if (!folder_free()) {
            nanosleep(&probe, NULL);
            continue;
        }
        unlink(argv[2]);
        const int status = IZOLAN(2);
        if (status == 39 && access(argv[2], F_OK) != 0) {
            ++refused;
            continue;
        }
        printf("%d %s\n", status, access(argv[2], F_OK) == 0 ? "own" : "none");
        fflush(stdout);
        nanosleep(&pause, NULL);
    }
    printf("refused %ld\n", refused);
    return 0;
}
