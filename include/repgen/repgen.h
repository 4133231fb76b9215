/*
 * repgen: HTML reports about the objects of a project's object stores.
 *
 * The C interface of librepgen. All texts are zero-terminated 8-bit texts;
 * a null text is taken as the empty text. Functions that return int give 1
 * for success and 0 for failure.
 *
 * Order of calls: tav_gDone_obj_list_create once; any number of reports;
 * after the last multi-item report for a main file, rep_gen_terminate_report
 * with that file's path; tav_gDone_obj_list_delete when no further report
 * should see the objects already reported.
 *
 * Failures. No call ends the host: every call comes back with its result,
 * whatever happens inside (a lack of memory included). A call that fails
 * says why through the message handler (repgen_host_set_message_handler),
 * and a report that fails leaves its files as they were. A mistake of the
 * host (a deleted list, a call that is not allowed where it is made) is
 * such a failure, never undefined behaviour.
 *
 * Threads. Everything runs on the calling thread, within the call; the
 * library starts no thread. Any thread may call, and calls from several
 * threads wait for each other: while one thread is inside the library, a
 * call from another waits until it has left (one lock for all calls).
 *
 * Callbacks. The library calls the host back through the message handler
 * and, once a host table is in force (repgen_use_host, repgen_host.h),
 * through every call of that table. From inside any of them (while a call
 * of the library is in progress on that thread), the calls that only read
 * are allowed:
 * list2_length, list2_get_item, list2_create, repgen_host_last_error, the
 * value rules, the version calls, repgen_json_host and the sinks of
 * repgen_host.h, and list2_append_to_end and list2_delete on lists that the
 * call in progress does not read. Every other call is refused: it returns
 * its failure (0, null, or nothing) at once, and the message handler hears
 * why ("... was called from inside a call of the host; refused"), nested
 * within the callback when that is the handler; a message made within that
 * nested call goes to standard error instead, so that a handler answering
 * each message with a refused call ends. A callback must not wait for
 * another thread that calls the library: that thread waits for the
 * callback's call to end.
 */
#ifndef REPGEN_REPGEN_H
#define REPGEN_REPGEN_H

#include <stdio.h>

#if defined(_WIN32)
#  if defined(REPGEN_BUILDING)
#    define REPGEN_API __declspec(dllexport)
#  else
#    define REPGEN_API __declspec(dllimport)
#  endif
#else
#  define REPGEN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version: major * 1000000 + minor * 1000 + patch, and as
 * text ("1.0.0"). The text is the library's and lives as long as it is
 * loaded. A host built against one major version works with every library
 * of that major version whose minor version is at least the one it was
 * built against. */
REPGEN_API int repgen_version_number(void);
REPGEN_API const char* repgen_version(void);

/* An ordered list of texts, each with a 64-bit value beside it. Positions
 * count from 0. Texts are copied in; a text returned by list2_get_item stays
 * valid until the list is changed or deleted.
 *
 * A list belongs to whoever made it with list2_create, and is freed with
 * list2_delete. The library knows every list it made: a handle of a
 * deleted list, or a pointer that list2_create did not give, is no list,
 * and a call with it returns 0 (null from list2_get_item) and says so
 * through the message handler; nothing is read or written through it.
 * (A deleted list's handle may be given again to a list made later: do not
 * keep handles of deleted lists.) A null list is a list of no entries,
 * silently. */
typedef struct repgen_list repgen_list;

REPGEN_API repgen_list* list2_create(void);
/* Adds a copy of text at the end. Returns 1, or 0 for a null list. */
REPGEN_API int list2_append_to_end(repgen_list* list, const char* text, long long value);
/* Number of entries; 0 for a null list. */
REPGEN_API int list2_length(repgen_list* list);
/* Entry index, or null when there is none; *value (when not null) gets its
 * value, 0 when there is none. */
REPGEN_API const char* list2_get_item(repgen_list* list, int index, long long* value);
/* Frees the list and its entries; a null list is ignored. The done-object
 * list is the library's: list2_delete on it is refused. */
REPGEN_API void list2_delete(repgen_list* list);

/* Host layer of this library: loads a project file of object stores
 * (JSON, described in the README). Returns 1 when loaded, replacing all that
 * was loaded before, or 0 when not, leaving everything as it was; a null or
 * empty path is 0 with the message "no project file given". */
REPGEN_API int repgen_host_load_project(const char* path);
/* The message of the last failed load or repgen_use_host (repgen_host.h),
 * "" when the last of them succeeded or there was none. The text is the
 * library's, valid until the next of them or a reset. */
REPGEN_API const char* repgen_host_last_error(void);
/* No stores, every setting back to its default. */
REPGEN_API void repgen_host_reset(void);
/* Every message meant for the user goes to handler, with user as given;
 * text is valid during the call only. Null restores the default (the text
 * and a line feed to standard error). See Callbacks above for what the
 * handler may call. */
REPGEN_API void repgen_host_set_message_handler(void (*handler)(const char* text, void* user),
                                                void* user);

/* Single-object report: under the template's heading, the tables of every
 * object that objectName names directly. Writes at the stream's position and
 * does not close it; the stream stays the caller's. 0 when the store has no
 * such object, and then nothing is written. */
REPGEN_API int rep_gen_report_object_htm(FILE* file, const char* storeName, const char* objectName,
                                         const char* templatePath, int appendixHeader, int trailer);
/* The same into a file of its own, created or emptied; always ends with the
 * template's trailer. A call that returns 0 leaves no file of its own: an
 * unknown object touches no file, and a report that cannot be written whole
 * is removed. */
REPGEN_API int wrap_rep_gen_report_object_htm(const char* reportPath, const char* storeName,
                                              const char* objectName, const char* templatePath,
                                              int appendixHeader);

/* Multi-item report: writes the main file at reportPath and its companion
 * file beside it (the last character of the path replaced by '!', or by '_'
 * when the path ends in '!'). items stays the caller's; the call reads it
 * throughout, so a handler may not change or delete it. A call that fails
 * (0) leaves both files as they were before it: appended files are cut
 * back, new ones removed, and the objects and blocks it wrote are taken off
 * the done-object list again, so that the same call can simply be made
 * again. Besides a file that cannot be opened or written, a report fails
 * when a template, costs report file or design data file that is there
 * cannot be opened for a lack of file descriptors or memory (a file that is
 * not there leaves its part out), and when its files are removed while it
 * runs. */
REPGEN_API int rep_gen_html_report_many(const char* itemStore, repgen_list* items,
                                        const char* processStore, const char* sizingStore,
                                        const char* reportPath, int append, int makeLinks,
                                        const char* templatePath, const char* projectName,
                                        const char* scenarioName, const char* costsReportDir);
/* Joins the companion file to the main file and deletes it, with the
 * items-end line of the template of the last multi-item report that this
 * process wrote at reportPath (the same path text). The joined document is
 * built beside the main file ("<reportPath>.joining") and renamed over it;
 * the companion file is renamed ("<companion>.joined") once the joined
 * document is whole. A join that failed (0) or was killed is finished by
 * calling this again, before any other report is written at reportPath; it
 * never writes a part twice. 0 with a message, creating nothing, when there
 * is no companion file; 0 with a message, leaving both files as they were,
 * when no multi-item report of this process wrote at reportPath (the items-end
 * line is not known: write the report again). A join stopped after the
 * companion file was renamed is finished in any process. */
REPGEN_API int rep_gen_terminate_report(const char* reportPath);

/* The list of objects already reported: every report skips them. The list
 * is the library's: the handle, the same one for the life of the library,
 * reads the done-object list as it stands at each call (no entries after
 * tav_gDone_obj_list_delete, a new empty list after each create). The host
 * may read it, add to it, and keep the handle; it may not delete it.
 * tav_gDone_obj_list_create empties any earlier list. */
REPGEN_API repgen_list* tav_gDone_obj_list_create(void);
REPGEN_API void tav_gDone_obj_list_delete(void);

/* Value rules.
 *
 * TavUtilTrimValue(name, value, unit) splits a value text into value and
 * unit and returns 0 when the attribute is not shown. value is changed in
 * place and only ever shortened (or has its line feeds turned into commas),
 * so it needs no room beyond its own text. unit needs room for 255 bytes
 * (254 characters and the zero). For the names it does not split, "object
 * name" (0) and the names holding "WARNING", "ERROR", "SIZING NOTE(S)" or
 * "SIZING CALCULATION(S)" (1), neither value nor unit is touched: unit keeps
 * what it held, so give it a text (such as "") first.
 *
 * TavUtilTrimSlot(name, width) normalises an attribute name (blanks at both
 * ends removed, lower case but the first letter) and wraps it at width
 * characters with "\n  " between the pieces. name needs room for its
 * trimmed length plus 3 for each break (a trimmed length n gives
 * (n - 1) / width breaks) plus the zero; a width below 1 does not wrap.
 *
 * TavUtilIsDouble returns 1 when the whole text is a number.
 *
 * The sized forms never write beyond the sizes given (in bytes, the zero
 * included), and return 0, changing nothing and saying why, when a text
 * has no zero within its size or the result does not fit:
 * TavUtilTrimValueN returns what TavUtilTrimValue returns, with unit set in
 * every case (empty for the names not split); TavUtilTrimSlotN returns 1. */
REPGEN_API int TavUtilTrimValue(const char* name, char* value, char* unit);
REPGEN_API int TavUtilTrimSlot(char* name, int width);
REPGEN_API int TavUtilIsDouble(const char* text, double* number);
REPGEN_API int TavUtilTrimValueN(const char* name, char* value, int valueSize, char* unit,
                                 int unitSize);
REPGEN_API int TavUtilTrimSlotN(char* name, int nameSize, int width);

#ifdef __cplusplus
}
#endif

#endif /* REPGEN_REPGEN_H */
