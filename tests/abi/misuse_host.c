/* A host's mistakes and a machine's bad days, as a host written in C meets
 * them through the shared library: each row is one case, run in a process of
 * its own in an empty folder (misuse_host ROW; misuse_host --list names the
 * rows). A row checks each call's result, every message the library gave
 * and the files left; it prints what differs and exits 1. Under the
 * sanitizers the row also fails when they report anything. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "repgen/repgen.h"

/* ---- what the library said, and the checks ---- */

#define kMaxMessages 16
/* Runs one named row against the library and turns what it sees into an exit code. main finds the
   row in kRows, set_up writes the input files, loads the project and installs collect, and then
   the row makes its calls. Messages pile up in messages and messageCount until check_messages_at
   compares and clears them, so a row checks them after the calls that gave them. A failed check
   adds to failures and lets the row go on. Rows about calls from inside the handler swap collect
   for calling_handler, which reports back through innerResult and handlerRuns. */
static char* messages[kMaxMessages];
static int messageCount;
static int failures;

/* Copies the text, so that a later check does not depend on how long the library keeps it. */
static void collect(const char* text, void* user) {
  (void)user;
  if (messageCount < kMaxMessages) messages[messageCount] = strdup(text);
  /* Counts past kMaxMessages too, though no more texts are kept: a flood of messages then still
     differs in number from the expected list. */
  ++messageCount;
}

/* Frees the kept texts only: with 20 messages counted, 16 were stored, so the loop needs both
   bounds. */
static void clear_messages(void) {
  for (int i = 0; i < messageCount && i < kMaxMessages; ++i) free(messages[i]);
  messageCount = 0;
}

/* The do/while (0) makes the macro one statement, so it can stand before a semicolon in an if
   without braces. It counts the failure and goes on, so one run can show several differences. */
#define CHECK(condition)                                              \
  do {                                                                \
    if (!(condition)) {                                               \
      fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                                     \
    }                                                                 \
  } while (0)

/* Each argument is evaluated once, into got_ and want_, so a call with side effects may stand in
   it; the cast lets int, size and long results share one format. */
#define CHECK_INT(got, want)                                                                 \
  do {                                                                                       \
    long long got_ = (long long)(got), want_ = (long long)(want);                            \
    if (got_ != want_) {                                                                     \
      fprintf(stderr, "%s:%d: %s is %lld, not %lld\n", __FILE__, __LINE__, #got, got_, want_); \
      ++failures;                                                                            \
    }                                                                                        \
  } while (0)

/* The messages given since the last clear_messages, exactly: a list ending
 * in NULL. */
static void check_messages_at(int line, const char* const* want) {
  int n = 0;
  while (want[n]) ++n;
  /* The numbers must agree before any text is compared; the loop stops at the first difference,
     and the order of the messages counts as well. */
  int same = n == messageCount;
  for (int i = 0; same && i < n; ++i) same = strcmp(messages[i], want[i]) == 0;
  if (!same) {
    fprintf(stderr, "%s:%d: messages differ; expected:\n", __FILE__, line);
    for (int i = 0; i < n; ++i) fprintf(stderr, "  \"%s\"\n", want[i]);
    fprintf(stderr, "given:\n");
    for (int i = 0; i < messageCount && i < kMaxMessages; ++i) fprintf(stderr, "  \"%s\"\n", messages[i]);
    ++failures;
  }
  /* Clears after a failure as well, so the next check in the row starts from an empty list and
     does not fail for the same messages again. */
  clear_messages();
}
/* The list gets its closing NULL here, and __LINE__ is that of the row's own check, not of
   check_messages_at. */
#define CHECK_MESSAGES(...) check_messages_at(__LINE__, (const char* const[]){__VA_ARGS__, NULL})
/* A macro of its own, because CHECK_MESSAGES with no argument would leave a bare comma before the
   NULL. */
#define CHECK_NO_MESSAGES() check_messages_at(__LINE__, (const char* const[]){NULL})

/* ---- files ---- */

static void put(const char* path, const char* text) {
  FILE* f = fopen(path, "wb");
  /* Checks fclose too, since buffered text may meet its write error only there. Without its input
     files a row proves nothing, hence exit 2 rather than the 1 of a failed check. */
  if (!f || fputs(text, f) < 0 || fclose(f) != 0) {
    perror(path);
    exit(2);
  }
}

/* The whole file, or NULL when there is none; the caller frees it. */
static char* contents(const char* path) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  size_t size = 0, room = 4096;
  char* text = malloc(room);
  size_t n;
  /* One byte of room is held back for the closing zero. The first read takes at most 4095 of 4096
     bytes. */
  while ((n = fread(text + size, 1, room - size - 1, f)) > 0) {
    size += n;
    /* With one byte left the next read would ask for 0 bytes and end the loop as if the file were
       over. So at size 4095 the room doubles to 8192 before reading on. */
    if (room - size < 2) text = realloc(text, room *= 2);
  }
  fclose(f);
  text[size] = 0;
  return text;
}

/* Looks the name up without opening it, so it needs no file descriptor. */
static int exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

/* A missing file fails the check like a wrong text does, even when the wanted text is empty:
   contents gives NULL for the one and "" for the other. */
#define CHECK_FILE(path, want)                                                          \
  do {                                                                                  \
    char* got_ = contents(path);                                                        \
    if (!got_ || strcmp(got_, want) != 0) {                                             \
      fprintf(stderr, "%s:%d: %s holds \"%s\", not \"%s\"\n", __FILE__, __LINE__, path, \
              got_ ? got_ : "(no file)", want);                                         \
      ++failures;                                                                       \
    }                                                                                   \
    free(got_);                                                                         \
  } while (0)
#define CHECK_NO_FILE(path) CHECK(!exists(path))

/* ---- the project and the templates ---- */

static const char* kProject =
    "{\"stores\": {"
    "\"proj\": {\"EQP PUMP      P-1\": {\"attributes\": {\"Type\": \"B1\"}}},"
    "\"proc\": {\"B1\": {\"attributes\": {\"Feed\": \"S1\"}},"
    "           \"S1\": {\"attributes\": {\"Pressure\": \"4\"}}}}}";
static const char* kOtherProject = "{\"stores\": {\"proc\": {\"B9\": {\"attributes\": {}}}}}";

/* A heading with the date (which makes a message when SOURCE_DATE_EPOCH is
 * of no use), the slots of both reports and an items-end line. */
static const char* kTemplate =
    "<HTML>\n"
    "<P>_DATE_</P>\n"
    "<H1 ID=\"_OBJ_NAME_\">_OBJ_DISP_NAME_</H1>\n"
    "<P>!_APPENDIX_HEADER_</P>\n"
    "<LI><A HREF=\"#_DEST_ITEM_\">_TO_ITEM_</A>\n"
    "<H2 ID=\"_AT_ITEM_\">_DISPLAY_NAME_</H2>\n"
    "<P>_PR_START_ _PROJNAME_ / _SCENARIONAME_</P>\n"
    "<P>_PR_END_</P>\n"
    "<!-- A _IT_END_ -->\n"
    "<TABLE>\n"
    "<TR><TH>Parameter</TH></TR>\n"
    "<TR >\n"
    "<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD></TR>\n"
    "</TABLE>\n"
    "</HTML>\n";

static const char* kEpochMessage =
    "SOURCE_DATE_EPOCH is \"soon\", not a plain number of seconds since 1970-01-01 00:00:00 UTC "
    "(digits only, as date +%s prints it); the date is the local time instead";
static const char* kRefusalTail = " was called from inside a call of the host; refused";
static const char* kNotAList = ": not a list: deleted already, or not made by list2_create";

/* The caller frees the result. Rows build a message from the function's name and the tail that
   several functions share. */
static char* joined(const char* a, const char* b) {
  char* text = malloc(strlen(a) + strlen(b) + 1);
  strcpy(text, a);
  strcat(text, b);
  return text;
}

/* The done-object list made by set_up, kept so that calling_handler can read its length without a
   create call, which is refused there. */
static repgen_list* doneHandle;

static void set_up(void) {
  put("project.json", kProject);
  put("other.json", kOtherProject);
  put("t.html", kTemplate);
  /* Loaded before the handler is set, so the reason of a failure is taken from
     repgen_host_last_error and not from a message. */
  if (!repgen_host_load_project("project.json")) {
    fprintf(stderr, "%s\n", repgen_host_last_error());
    exit(2);
  }
  repgen_host_set_message_handler(collect, NULL);
  doneHandle = tav_gDone_obj_list_create();
}

/* A multi-item report of the pump at path with template tpl. */
static int report_many(const char* path, const char* tpl) {
  repgen_list* items = list2_create();
  /* The name must match the key in kProject to the last space. */
  list2_append_to_end(items, "EQP PUMP      P-1", 0);
  int result = rep_gen_html_report_many("proj", items, "proc", "size", path, 0, 1, tpl, "Plant",
                                        "Base", "costs");
  /* The list belongs to this function and is needed only until the report returns, whatever the
     result. */
  list2_delete(items);
  return result;
}

/* B1's Feed names S1, and it is S1 that the report puts on the done-object list; rows count on a
   length of 1 after it. */
static int report_block(const char* path) {
  return wrap_rep_gen_report_object_htm(path, "proc", "B1", "t.html", 1);
}

/* ---- rows ---- */

static void null_handles_and_texts(void) {
  /* Starts at 7 so that the 0 expected below must have been written by the call. */
  long long value = 7;
  CHECK_INT(list2_length(NULL), 0);
  CHECK(list2_get_item(NULL, 0, &value) == NULL);
  CHECK_INT(value, 0);
  CHECK_INT(list2_append_to_end(NULL, "x", 0), 0);
  list2_delete(NULL);
  CHECK_INT(rep_gen_html_report_many(NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL), 0);
  CHECK_INT(TavUtilTrimValue(NULL, NULL, NULL), 0);
  /* NULL is refused silently, unlike a deleted or foreign handle, which gives a message. */
  CHECK_NO_MESSAGES();
}

static void item_out_of_range(void) {
  repgen_list* list = list2_create();
  list2_append_to_end(list, "one", 5);
  long long value = 7;
  /* The list has one item, so -1 and 1 are the nearest positions outside it on either side. Both
     give NULL without a message, and the value is set to 0 instead of staying 7. */
  CHECK(list2_get_item(list, -1, &value) == NULL);
  CHECK(list2_get_item(list, 1, &value) == NULL);
  CHECK_INT(value, 0);
  CHECK(strcmp(list2_get_item(list, 0, &value), "one") == 0);
  CHECK_INT(value, 5);
  list2_delete(list);
  CHECK_NO_MESSAGES();
}

static void deleted_list(void) {
  repgen_list* list = list2_create();
  list2_append_to_end(list, "one", 0);
  list2_delete(list);
  /* Four calls with the stale handle: each must give its empty result and one message that begins
     with its own name, in the order of the calls. */
  CHECK_INT(list2_length(list), 0);
  CHECK(list2_get_item(list, 0, NULL) == NULL);
  CHECK_INT(list2_append_to_end(list, "two", 0), 0);
  list2_delete(list);
  char* m[4] = {joined("list2_length", kNotAList), joined("list2_get_item", kNotAList),
                joined("list2_append_to_end", kNotAList), joined("list2_delete", kNotAList)};
  CHECK_MESSAGES(m[0], m[1], m[2], m[3]);
  for (int i = 0; i < 4; ++i) free(m[i]);
}

static void foreign_list(void) {
  /* Memory of the host that was never a list. The sum checked at the end stays 0 as long as the
     refused calls write nothing into it. */
  long long notAList[4] = {0, 0, 0, 0};
  CHECK_INT(list2_length((repgen_list*)notAList), 0);
  CHECK_INT(list2_append_to_end((repgen_list*)notAList, "x", 0), 0);
  char* m[2] = {joined("list2_length", kNotAList), joined("list2_append_to_end", kNotAList)};
  CHECK_MESSAGES(m[0], m[1]);
  free(m[0]);
  free(m[1]);
  CHECK_INT(notAList[0] + notAList[1] + notAList[2] + notAList[3], 0);
}

static void deleted_item_list_in_a_report(void) {
  repgen_list* items = list2_create();
  list2_append_to_end(items, "EQP PUMP      P-1", 0);
  list2_delete(items);
  CHECK_INT(rep_gen_html_report_many("proj", items, "proc", "size", "r.htm", 0, 1, "t.html", "Plant",
                                     "Base", "costs"),
            0);
  char* m = joined("rep_gen_html_report_many", kNotAList);
  CHECK_MESSAGES(m);
  free(m);
  /* Neither the report nor its companion r.ht! may be left behind by the refused call. */
  CHECK_NO_FILE("r.htm");
  CHECK_NO_FILE("r.ht!");
}

static void done_list_is_the_librarys(void) {
  repgen_list* done = tav_gDone_obj_list_create();
  CHECK_INT(report_block("b.htm"), 1);
  CHECK_INT(list2_length(done), 1);
  list2_delete(done);
  CHECK_MESSAGES("list2_delete: refused: the done-object list is the library's; "
                 "tav_gDone_obj_list_delete deletes it");
  /* The refused delete must leave the content as it was, not just the handle: S1 is still the one
     item. */
  CHECK_INT(list2_length(done), 1);
  CHECK(strcmp(list2_get_item(done, 0, NULL), "S1") == 0);
}

static void done_list_kept_across_delete_and_create(void) {
  repgen_list* done = tav_gDone_obj_list_create();
  CHECK_INT(report_block("b.htm"), 1);
  tav_gDone_obj_list_delete();
  /* After its own delete call the done-object list reads as empty and gives no message, whereas a
     handle from list2_create would be reported as not a list. */
  CHECK_INT(list2_length(done), 0);
  CHECK(list2_get_item(done, 0, NULL) == NULL);
  repgen_list* again = tav_gDone_obj_list_create();
  /* Create gives back the same handle, so a host that kept the old one goes on seeing the current
     list. */
  CHECK(again == done);
  CHECK_INT(list2_length(done), 0);
  CHECK_INT(report_block("b.htm"), 1);
  CHECK_INT(list2_length(done), 1);
  /* Create on a list that is in use empties it: the length goes from 1 to 0. */
  tav_gDone_obj_list_create();
  CHECK_INT(list2_length(done), 0);
  CHECK_NO_MESSAGES();
}

/* ---- calls from inside the message handler ---- */

enum HandlerCall { kCreateDoneList, kLoadProject, kReset, kReportSamePath, kRead, kLoadEveryTime,
                   kRemoveFiles };
static enum HandlerCall handlerCall;
/* Starts at -1, so a handler that was never run is not taken for a refused call, which gives 0. */
static int innerResult = -1;
static int handlerRuns;

static void calling_handler(const char* text, void* user) {
  /* Collected before the inner call, so the outer message stands ahead of the refusal that the
     inner call causes. */
  collect(text, user);
  ++handlerRuns;
  /* A refusal is itself a message and runs this handler again. That second run only collects,
     except for kLoadEveryTime, which calls again to show that the nesting ends. */
  if (handlerRuns > 1 && handlerCall != kLoadEveryTime) return;
  switch (handlerCall) {
    case kCreateDoneList: innerResult = tav_gDone_obj_list_create() != NULL; break;
    case kLoadProject:
    case kLoadEveryTime: innerResult = repgen_host_load_project("other.json"); break;
    /* The reset gives no result to keep, so 0 is put in by hand for the common check; its refusal
       shows in the message alone. */
    case kReset: repgen_host_reset(); innerResult = 0; break;
    case kReportSamePath: innerResult = report_block("b.htm"); break;
    case kRead: {
      double number = 0;
      /* Reads are allowed here. The expected sum is 2: 1 for the number recognized, 0 for the
         done-object list, still empty at that point, and 1 for the empty last error. */
      innerResult = TavUtilIsDouble("2.5", &number) + list2_length(doneHandle) +
                    (strcmp(repgen_host_last_error(), "") == 0);
      break;
    }
    /* Takes both names away while the report is still being written, which the report has to
       notice by its end. */
    case kRemoveFiles:
      unlink("r.htm");
      unlink("r.ht!");
      innerResult = 0;
      break;
  }
}

/* The text after the date line. */
static const char* after_date(const char* text) {
  /* The date stands in the first paragraph of the template, so the first closing tag ends it. The
     result points into the given text and must be used before that is freed. */
  const char* rest = strstr(text, "</P>\n");
  return rest ? rest : "";
}

/* The single-object report of B1 at path is the one written with a usable
 * date, but for the date. */
static int is_block_report(const char* path) {
  char* text = contents(path);
  char* reference = contents("reference.htm");
  /* The dates cannot agree: the reference has the fixed time of 1700000000, the report under test
     the local time. */
  int same = text && reference && strcmp(after_date(text), after_date(reference)) == 0;
  if (!same) fprintf(stderr, "%s holds \"%s\"\n", path, text ? text : "(no file)");
  free(text);
  free(reference);
  return same;
}

static void write_reference(void) {
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  /* Create empties the done-object list: here so the reference starts from an empty one, and again
     below so that its S1 does not carry over into the row's own report. */
  tav_gDone_obj_list_create();
  if (report_block("reference.htm") != 1) exit(2);
  tav_gDone_obj_list_create();
}

static void from_the_handler(enum HandlerCall call, const char* refusedFunction) {
  /* Must come before the two settings below: it needs the usable date, and its report must not use
     up the handler's first run. */
  write_reference();
  handlerCall = call;
  repgen_host_set_message_handler(calling_handler, NULL);
  /* The unusable date is what makes the library give a message in the middle of a report, and so
     runs the handler while a call is under way. */
  setenv("SOURCE_DATE_EPOCH", "soon", 1);
  /* The outer report must succeed and be whole whatever the handler tried. */
  CHECK_INT(report_block("b.htm"), 1);
  CHECK(is_block_report("b.htm"));
  /* With NULL the messages are left uncollected for the row that called, which expects something
     else than one refusal. */
  if (refusedFunction) {
    char* m = joined(refusedFunction, kRefusalTail);
    CHECK_MESSAGES(kEpochMessage, m);
    free(m);
    CHECK_INT(innerResult, 0);
  }
}

static void handler_creates_the_done_list(void) {
  repgen_list* done = tav_gDone_obj_list_create();
  from_the_handler(kCreateDoneList, "tav_gDone_obj_list_create");
  /* The report's object went on the list, which the refused call kept. */
  CHECK_INT(list2_length(done), 1);
}

static void handler_loads_a_project(void) {
  /* B1 is in project.json but not in other.json, so the report below could not succeed if the
     inner load had taken effect. */
  from_the_handler(kLoadProject, "repgen_host_load_project");
  /* The project in force is still the first. */
  CHECK_INT(report_block("b2.htm"), 1);
}

static void handler_resets(void) {
  from_the_handler(kReset, "repgen_host_reset");
  /* B1 can still be reported, so the project loaded by set_up outlived the refused reset. */
  CHECK_INT(report_block("b2.htm"), 1);
}

static void handler_reports_to_the_same_path(void) {
  /* The inner report aims at b.htm while the outer one is writing it; the comparison with the
     reference shows that the two did not mix. */
  from_the_handler(kReportSamePath, "wrap_rep_gen_report_object_htm");
}

static void handler_reads(void) {
  from_the_handler(kRead, NULL);
  CHECK_MESSAGES(kEpochMessage);
  CHECK_INT(innerResult, 2);
}

/* A handler that answers every message with a call that is refused: the
 * refusal reaches it once more, nested, and the next goes to standard error,
 * so the calls end. */
static void handler_answers_every_message(void) {
  /* Run 1 gets the date message and loads; run 2 gets that refusal and loads again. The second
     refusal is not handed to the handler, so two runs and two messages are expected. */
  from_the_handler(kLoadEveryTime, NULL);
  char* m = joined("repgen_host_load_project", kRefusalTail);
  CHECK_MESSAGES(kEpochMessage, m);
  free(m);
  CHECK_INT(handlerRuns, 2);
}

/* A report whose files are removed while it runs fails and says so. */
static void files_removed_during_the_report(void) {
  handlerCall = kRemoveFiles;
  repgen_host_set_message_handler(calling_handler, NULL);
  setenv("SOURCE_DATE_EPOCH", "soon", 1);
  /* A multi-item report, because it has both files to lose: r.htm and its companion r.ht!. */
  CHECK_INT(report_many("r.htm", "t.html"), 0);
  CHECK_MESSAGES(kEpochMessage, "Unable to write file.");
  CHECK_NO_FILE("r.htm");
  CHECK_NO_FILE("r.ht!");
}

/* ---- threads ---- */

static void* reports_in_a_thread(void* name) {
  /* Returns NULL or the reason it failed. It does not use CHECK, since failures is a plain counter
     that threads must not change at once. */
  char path[64];
  for (int i = 0; i < 20; ++i) {
    /* The name keeps the threads apart: one writes a-0.htm to a-19.htm, the other b-0.htm to
       b-19.htm. */
    snprintf(path, sizeof path, "%s-%d.htm", (const char*)name, i);
    if (report_block(path) != 1) return "a report failed";
    /* Whole: from its heading to its trailer. */
    char* text = contents(path);
    /* Compares the first 7 characters with the heading and the last 9 with the trailer, the
       template's last line and one more line end. */
    const int whole = text && strncmp(text, "<HTML>\n", 7) == 0 &&
                      strcmp(text + strlen(text) - 9, "</HTML>\n\n") == 0;
    free(text);
    if (!whole) return "a report is not whole";
  }
  return NULL;
}

static void* loads_in_a_thread(void* unused) {
  (void)unused;
  /* Loads the same project again and again, so B1 is there for the reports whichever load came
     last. */
  for (int i = 0; i < 20; ++i)
    if (!repgen_host_load_project("project.json")) return "a load failed";
  return NULL;
}

/* Calls from several threads at once wait for each other: each report is
 * whole and right. */
static void two_threads(void) {
  /* Set before the threads start, because changing the environment while another thread reads it
     is not safe; the usable date also keeps the reports free of messages. */
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  pthread_t a, b, c;
  pthread_create(&a, NULL, reports_in_a_thread, "a");
  pthread_create(&b, NULL, reports_in_a_thread, "b");
  pthread_create(&c, NULL, loads_in_a_thread, NULL);
  void* results[3];
  /* All three are joined before any result is looked at, so the checks below run with no other
     thread at work. */
  pthread_join(a, &results[0]);
  pthread_join(b, &results[1]);
  pthread_join(c, &results[2]);
  for (int i = 0; i < 3; ++i) {
    if (results[i]) fprintf(stderr, "thread %d: %s\n", i, (const char*)results[i]);
    CHECK(results[i] == NULL);
  }
  CHECK_NO_MESSAGES();
}

/* ---- the items-end line, the terminate step ---- */

static void interleaved_reports_keep_their_end_lines(void) {
  /* Joining with "" makes a copy that may be written to; the one letter changed tells the end line
     of t2.html from that of t.html. */
  char* other = joined(kTemplate, "");
  *strstr(other, "A _IT_END_") = 'B';
  put("t2.html", other);
  free(other);
  CHECK_INT(report_many("a.htm", "t.html"), 1);
  CHECK_INT(report_many("b.htm", "t2.html"), 1);
  CHECK_INT(wrap_rep_gen_report_object_htm("c.htm", "proc", "B1", "t2.html", 1), 1);
  /* The first report is joined after two later ones used the other template. If the library kept
     just the latest end line, a.htm would get B's. */
  CHECK_INT(rep_gen_terminate_report("a.htm"), 1);
  CHECK_INT(rep_gen_terminate_report("b.htm"), 1);
  char* a = contents("a.htm");
  char* b = contents("b.htm");
  CHECK(a && strstr(a, "<!-- A _IT_END_ -->") && !strstr(a, "<!-- B _IT_END_ -->"));
  CHECK(b && strstr(b, "<!-- B _IT_END_ -->") && !strstr(b, "<!-- A _IT_END_ -->"));
  free(a);
  free(b);
  CHECK_NO_MESSAGES();
}

static void terminate_without_a_report(void) {
  /* The companion's name is the report's with its last letter turned into an exclamation mark;
     without that file there is nothing to join, and none.htm must not be created. */
  CHECK_INT(rep_gen_terminate_report("none.htm"), 0);
  CHECK_MESSAGES("There is no report to join at none.htm: its companion file none.ht! is not there");
  CHECK_NO_FILE("none.htm");
}

/* Files that no report of this process wrote: the line is not known. */
static void terminate_in_a_new_process(void) {
  /* Both files are there, so the missing end line is the one thing in the way of joining them. */
  put("r.htm", "main\n");
  put("r.ht!", "part\n");
  CHECK_INT(rep_gen_terminate_report("r.htm"), 0);
  CHECK_MESSAGES("The report at r.htm was not written by a multi-item report of this process, or "
                 "was joined already: its items-end line is not known, so it is not joined (both "
                 "files are as they were; write the report again)");
  CHECK_FILE("r.htm", "main\n");
  CHECK_FILE("r.ht!", "part\n");
}

static void unknown_object_leaves_no_trace(void) {
  CHECK_INT(wrap_rep_gen_report_object_htm("x.htm", "proc", "NOPE", "t.html", 1), 0);
  CHECK_NO_FILE("x.htm");
  /* A file from before must keep its content: opening it for writing ahead of looking the object
     up would empty it. */
  put("y.htm", "earlier");
  CHECK_INT(wrap_rep_gen_report_object_htm("y.htm", "proc", "NOPE", "t.html", 1), 0);
  CHECK_FILE("y.htm", "earlier");
  FILE* stream = fopen("z.htm", "w+b");
  CHECK_INT(rep_gen_report_object_htm(stream, "proc", "NOPE", "t.html", 1, 1), 0);
  /* The stream belongs to the host, so its position must not have moved either. The file is
     checked after fclose, when buffered output would have reached it. */
  CHECK_INT(ftell(stream), 0);
  fclose(stream);
  CHECK_FILE("z.htm", "");
  CHECK_NO_MESSAGES();
}

/* ---- no file descriptors left ---- */

/* Leaves exactly free descriptors that the process may still open. */
static void leave_descriptors(int free_) {
  int fd = 0;
  for (;; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && --free_ < 0) break;
  struct rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  /* The limit is one above the highest number that may be opened: 5 allows 3 and 4. Only the soft
     limit is lowered, so restore_descriptors can raise it again without privileges. */
  limit.rlim_cur = (rlim_t)fd;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) perror("setrlimit");
}

static void restore_descriptors(void) {
  struct rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  /* Goes up to the hard limit, not back to the soft limit of before, which is not kept. */
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

/* With room for its two files only, the report cannot open its template:
 * it fails and leaves no file, instead of a report without the template. */
static void no_descriptor_for_the_template(void) {
  /* This must be the row's first report: a template read earlier would not be opened again and the
     report would not run short. */
  leave_descriptors(2);
  CHECK_INT(report_many("r.htm", "t.html"), 0);
  /* Restored before the checks, so that they and the next report do not suffer from the lowered
     limit. */
  restore_descriptors();
  CHECK_MESSAGES("t.html: cannot be opened: Too many open files");
  CHECK_NO_FILE("r.htm");
  CHECK_NO_FILE("r.ht!");
  /* A single-object report writes one file, so one descriptor takes it to the same point. */
  leave_descriptors(1);
  CHECK_INT(report_block("b.htm"), 0);
  restore_descriptors();
  CHECK_MESSAGES("t.html: cannot be opened: Too many open files");
  CHECK_NO_FILE("b.htm");
}

/* The template known from the report before (it is not opened again), the
 * costs report file and the design data file cannot be opened. */
static void no_descriptor_for_the_costs_and_design_data(void) {
  put("project.json",
      "{\"stores\": {\"proj\": {\"EQP PUMP      P-1\": {\"attributes\": "
      "{\"ITEM COSTS REPORT FILE\": \"p1.txt\"}}}}}");
  /* The changed file counts only once it is loaded again; the project of set_up has no costs
     report file. */
  repgen_host_load_project("project.json");
  mkdir("costs", 0777);
  put("costs/p1.txt", "costs\n");
  /* Old enough that its times are trusted: it is looked at, not opened. */
  sleep(1);
  /* Runs with descriptors to spare so that the template is known; in the next report the costs
     file is then the first to need a third descriptor. */
  CHECK_INT(report_many("first.htm", "t.html"), 1);
  leave_descriptors(2);
  CHECK_INT(report_many("r.htm", "t.html"), 0);
  restore_descriptors();
  CHECK_MESSAGES("costs/p1.txt: cannot be opened: Too many open files");
  CHECK_NO_FILE("r.htm");
  CHECK_NO_FILE("r.ht!");

  /* The costs file and its attribute both go, so the report gets past that step and BPROJID is the
     file that cannot be opened. */
  unlink("costs/p1.txt");
  put("BPROJID", "1\n");
  put("project.json",
      "{\"stores\": {\"proj\": {\"EQP PUMP      P-1\": {\"attributes\": "
      "{\"__ov__REFERENCE_NUMBER\": \"1\"}}}}}");
  repgen_host_load_project("project.json");
  leave_descriptors(2);
  CHECK_INT(report_many("r.htm", "t.html"), 0);
  restore_descriptors();
  CHECK_MESSAGES("BPROJID: cannot be opened: Too many open files");
  CHECK_NO_FILE("r.htm");
}

/* ---- the sized value rules ---- */

static void sized_value_rules(void) {
  char value[16] = "150\nPSIG";
  /* Exactly enough: 4 characters of PSIG and the closing zero. */
  char unit[5] = "?";
  CHECK_INT(TavUtilTrimValueN("Design pressure", value, sizeof value, unit, sizeof unit), 1);
  CHECK(strcmp(value, "150") == 0 && strcmp(unit, "PSIG") == 0);
  CHECK_NO_MESSAGES();

  char value2[16] = "150\nPSIG";
  /* One byte too few for PSIG. The call must not half succeed: the value keeps its second line
     although 150 alone would have fitted. */
  char small[4] = "?";
  CHECK_INT(TavUtilTrimValueN("Design pressure", value2, sizeof value2, small, sizeof small), 0);
  CHECK(strcmp(value2, "150\nPSIG") == 0 && strcmp(small, "?") == 0);
  CHECK_MESSAGES("TavUtilTrimValueN: the unit does not fit in unitSize; value and unit are unchanged");

  /* Three digits fill the array, so there is no zero within the given size and the call must stop
     there instead of reading on. */
  char unterminated[3] = {'1', '2', '3'};
  CHECK_INT(TavUtilTrimValueN("Design pressure", unterminated, 3, unit, sizeof unit), 0);
  CHECK_MESSAGES("TavUtilTrimValueN: the value has no terminating zero within valueSize");

  /* The unit of a name that is not split is set empty, unlike the old
   * call's, which leaves it untouched. */
  char warning[16] = "a\nb";
  char unit2[8] = "old";
  CHECK_INT(TavUtilTrimValueN("Warnings", warning, sizeof warning, unit2, sizeof unit2), 1);
  CHECK(strcmp(warning, "a\nb") == 0 && strcmp(unit2, "") == 0);
  char unit3[8] = "old";
  CHECK_INT(TavUtilTrimValue("Warnings", warning, unit3), 1);
  CHECK(strcmp(unit3, "old") == 0);
  CHECK_NO_MESSAGES();

  /* 10 characters at width 4: "Abcd\n  efgh\n  ij", 16 characters. */
  char name[17] = "ABCDEFGHIJ";
  CHECK_INT(TavUtilTrimSlotN(name, sizeof name, 4), 1);
  CHECK(strcmp(name, "Abcd\n  efgh\n  ij") == 0);
  /* One byte short of the wrapped name, though the name itself fits; it must come back without
     even its letters changed to lower case. */
  char tight[16] = "ABCDEFGHIJ";
  CHECK_INT(TavUtilTrimSlotN(tight, sizeof tight, 4), 0);
  CHECK(strcmp(tight, "ABCDEFGHIJ") == 0);
  CHECK_MESSAGES("TavUtilTrimSlotN: the wrapped name does not fit in nameSize; the name is unchanged");
}

static void version(void) {
  CHECK_INT(repgen_version_number(), REPGEN_EXPECTED_VERSION_NUMBER);
  CHECK(strcmp(repgen_version(), REPGEN_EXPECTED_VERSION) == 0);
  CHECK_NO_MESSAGES();
}

/* ---- the table ---- */

static const struct {
  /* The word given on the command line to choose the row, also printed by --list; a function not
     in this table is never run. */
  const char* name;
  void (*run)(void);
} kRows[] = {
    {"null_handles_and_texts", null_handles_and_texts},
    {"item_out_of_range", item_out_of_range},
    {"deleted_list", deleted_list},
    {"foreign_list", foreign_list},
    {"deleted_item_list_in_a_report", deleted_item_list_in_a_report},
    {"done_list_is_the_librarys", done_list_is_the_librarys},
    {"done_list_kept_across_delete_and_create", done_list_kept_across_delete_and_create},
    {"handler_creates_the_done_list", handler_creates_the_done_list},
    {"handler_loads_a_project", handler_loads_a_project},
    {"handler_resets", handler_resets},
    {"handler_reports_to_the_same_path", handler_reports_to_the_same_path},
    {"handler_reads", handler_reads},
    {"handler_answers_every_message", handler_answers_every_message},
    {"files_removed_during_the_report", files_removed_during_the_report},
    {"two_threads", two_threads},
    {"interleaved_reports_keep_their_end_lines", interleaved_reports_keep_their_end_lines},
    {"terminate_without_a_report", terminate_without_a_report},
    {"terminate_in_a_new_process", terminate_in_a_new_process},
    {"unknown_object_leaves_no_trace", unknown_object_leaves_no_trace},
    {"no_descriptor_for_the_template", no_descriptor_for_the_template},
    {"no_descriptor_for_the_costs_and_design_data", no_descriptor_for_the_costs_and_design_data},
    {"sized_value_rules", sized_value_rules},
    {"version", version},
};

/* Exits with 0 when the row passed, 1 when a check failed and 2 when no row was run or its
   preparation failed. */
int main(int argc, char** argv) {
  const size_t count = sizeof kRows / sizeof kRows[0];
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    for (size_t i = 0; i < count; ++i) puts(kRows[i].name);
    return 0;
  }
  /* The test of argc stands in the loop so that a wrong number of arguments falls through to the
     usage text, as an unknown row does. */
  for (size_t i = 0; argc == 2 && i < count; ++i) {
    if (strcmp(argv[1], kRows[i].name) != 0) continue;
    set_up();
    kRows[i].run();
    /* Frees what the row left unchecked, so that a leak checker does not report the copies made by
       collect. */
    clear_messages();
    return failures ? 1 : 0;
  }
  fprintf(stderr, "usage: misuse_host --list | ROW\n");
  return 2;
}
