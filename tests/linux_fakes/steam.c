/* A stand-in for Steam's client on Linux, named `steam` so that
 * /proc/<pid>/comm reads "steam" as for the real one.
 *
 * Its folder of registry.vdf, steam.pid and steam.pipe is
 * QORVIX_STANDIN_DOTSTEAM, else $HOME/.steam. Every run appends one line to
 * the file QORVIX_STANDIN_LOG:
 *   <what> TAB <pid> TAB <session id> TAB <descriptors beyond 0-2>
 *   TAB <AutoLoginUser in registry.vdf> [TAB <argument>]... LF
 * where <what> is "start" or "shutdown-request".
 *
 * With -shutdown while a stand-in of that folder runs, it hands its command
 * line to it through steam.pipe, as Steam's launcher does (each word in
 * single quotes, the client's program first, a line feed), and ends.
 * Otherwise it is Steam: it writes steam.pid, holds steam.pipe open for
 * reading, logs each line it reads there ("pipe", the line as one field), and
 * on a line whose words hold -shutdown waits QORVIX_STANDIN_SHUTDOWN_MS
 * milliseconds ("never": it ignores the request), writes registry.vdf back as
 * it read it at start (as Steam does at exit, so an edit made while it ran is
 * lost) and ends, leaving steam.pid and steam.pipe behind. It gives up after
 * two minutes. */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static char dot_steam[4096];

static char* path_in(const char* name) {
  static char path[8192];
  snprintf(path, sizeof path, "%s/%s", dot_steam, name);
  return path;
}

static char* read_file(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  char* data = malloc(1 << 20);
  size_t n = fread(data, 1, (1 << 20) - 1, f);
  fclose(f);
  data[n] = 0;
  if (size) *size = n;
  return data;
}

/* The value after "AutoLoginUser" (quoted, escapes kept as written). */
static void auto_login_user(const char* text, char* out, size_t size) {
  out[0] = 0;
  const char* key = text ? strstr(text, "\"AutoLoginUser\"") : NULL;
  if (!key) return;
  const char* open = strchr(key + 15, '"');
  if (!open) return;
  size_t n = 0;
  for (const char* p = open + 1; *p && *p != '"' && n + 1 < size; ++p) {
    if (*p == '\\' && p[1]) ++p;
    out[n++] = *p;
  }
  out[n] = 0;
}

static int extra_descriptors(void) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  int count = 0;
  struct dirent* entry;
  while ((entry = readdir(dir)) != NULL) {
    int fd = atoi(entry->d_name);
    if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(dir)) ++count;
  }
  closedir(dir);
  return count;
}

static void log_line(const char* what, int argc, char** argv, const char* registry) {
  const char* log = getenv("QORVIX_STANDIN_LOG");
  if (!log) return;
  char user[1024];
  auto_login_user(registry, user, sizeof user);
  char line[16384];
  int n = snprintf(line, sizeof line, "%s\t%d\t%d\t%d\t%s", what, (int)getpid(), (int)getsid(0), extra_descriptors(),
                   user);
  for (int i = 1; i < argc && n < (int)sizeof line; ++i) n += snprintf(line + n, sizeof line - n, "\t%s", argv[i]);
  if (n < (int)sizeof line - 1) n += snprintf(line + n, sizeof line - n, "\n");
  int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    (void)!write(fd, line, strlen(line));
    close(fd);
  }
}

static int running_pid(void) {
  char* text = read_file(path_in("steam.pid"), NULL);
  int pid = text ? atoi(text) : 0;
  free(text);
  if (pid <= 0 || kill(pid, 0) != 0) return 0;
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/stat", pid);
  char* stat = read_file(path, NULL);
  const char* close = stat ? strrchr(stat, ')') : NULL;
  int zombie = close && close[1] && close[2] == 'Z'; /* ended, not yet reaped */
  free(stat);
  snprintf(path, sizeof path, "/proc/%d/comm", pid);
  char* comm = read_file(path, NULL);
  int steam = comm && strncmp(comm, "steam\n", 6) == 0;
  free(comm);
  return steam && !zombie ? pid : 0;
}

/* Whether the line's words (each in single quotes, a quote inside as '\'')
 * hold `word` exactly. */
static int has_word(const char* line, const char* word) {
  char current[4096];
  size_t n = 0;
  int quoted = 0, any = 0;
  for (const char* p = line;; ++p) {
    if (*p == '\'') {
      quoted = !quoted;
      any = 1;
    } else if (*p == '\\' && !quoted && p[1]) {
      if (n + 1 < sizeof current) current[n++] = *++p;
    } else if ((*p == ' ' && !quoted) || *p == 0) {
      current[n] = 0;
      if (any && strcmp(current, word) == 0) return 1;
      n = 0;
      any = 0;
      if (*p == 0) return 0;
    } else if (n + 1 < sizeof current) {
      current[n++] = *p;
      any = 1;
    }
  }
}

static void sleep_ms(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

int main(int argc, char** argv) {
  const char* given = getenv("QORVIX_STANDIN_DOTSTEAM");
  if (given && *given) snprintf(dot_steam, sizeof dot_steam, "%s", given);
  else snprintf(dot_steam, sizeof dot_steam, "%s/.steam", getenv("HOME") ? getenv("HOME") : ".");

  char* registry = read_file(path_in("registry.vdf"), NULL);
  int shutdown = 0;
  for (int i = 1; i < argc; ++i) shutdown |= strcmp(argv[i], "-shutdown") == 0;
  /* QORVIX_STANDIN_SHUTDOWN_STARTS: a launcher that finds no client reading
   * the pipe (or an older one) starts Steam to pass -shutdown on. */
  const char* starts = getenv("QORVIX_STANDIN_SHUTDOWN_STARTS");
  if (shutdown && running_pid() > 0 && !(starts && *starts)) {
    log_line("shutdown-request", argc, argv, registry);
    int pipe_fd = open(path_in("steam.pipe"), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (pipe_fd >= 0) {
      char line[4096];
      int n = snprintf(line, sizeof line, "'%s'", argv[0]);
      for (int i = 1; i < argc && n < (int)sizeof line; ++i)
        n += snprintf(line + n, sizeof line - n, " '%s'", argv[i]);
      if (n < (int)sizeof line - 1) n += snprintf(line + n, sizeof line - n, "\n");
      (void)!write(pipe_fd, line, strlen(line));
      close(pipe_fd);
    }
    return 0;
  }

  /* Steam itself (also when -shutdown found none running, as the real one). */
  log_line("start", argc, argv, registry);
  mkfifo(path_in("steam.pipe"), 0600);
  int pipe_fd = open(path_in("steam.pipe"), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  FILE* pid_file = fopen(path_in("steam.pid"), "w");
  if (pid_file) {
    fprintf(pid_file, "%d\n", (int)getpid());
    fclose(pid_file);
  }
  const char* delay = getenv("QORVIX_STANDIN_SHUTDOWN_MS");
  int never = delay && strcmp(delay, "never") == 0;
  long delay_ms = delay && !never ? atol(delay) : 0;
  time_t give_up = time(NULL) + 120;
  while (time(NULL) < give_up) {
    struct pollfd readable = {pipe_fd, POLLIN, 0};
    if (poll(&readable, 1, 1000) <= 0) continue;
    char buffer[4096];
    ssize_t got = read(pipe_fd, buffer, sizeof buffer - 1);
    if (got <= 0) continue;
    buffer[got] = 0;
    if (got > 0 && buffer[got - 1] == '\n') buffer[got - 1] = 0;
    char* logged[] = {argv[0], buffer};
    log_line("pipe", 2, logged, registry);
    if (!has_word(buffer, "-shutdown") || never) continue;
    sleep_ms(delay_ms);
    if (registry) {
      FILE* out = fopen(path_in("registry.vdf"), "wb");
      if (out) {
        fputs(registry, out);
        fclose(out);
      }
    }
    return 0;
  }
  return 0;
}
