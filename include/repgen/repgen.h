/*
 * repgen: HTML reports about the objects of a project's object stores.
 *
 * The C interface of librepgen. All texts are zero-terminated 8-bit texts;
 * a null text is taken as the empty text. Functions that return int give 1
 * for success and 0 for failure. Everything runs on the calling thread;
 * call the library from one thread at a time.
 *
 * Order of calls: tav_gDone_obj_list_create once; any number of reports;
 * after the last multi-item report for a main file, rep_gen_terminate_report
 * with that file's path; tav_gDone_obj_list_delete when no further report
 * should see the objects already reported.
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

/* An ordered list of texts, each with a 64-bit value beside it. Positions
 * count from 0. Texts are copied in; a text returned by list2_get_item stays
 * valid until the list is changed or deleted. */
typedef struct repgen_list repgen_list;

REPGEN_API repgen_list* list2_create(void);
/* Adds a copy of text at the end. Returns 1, or 0 for a null list. */
REPGEN_API int list2_append_to_end(repgen_list* list, const char* text, long long value);
/* Number of entries; 0 for a null list. */
REPGEN_API int list2_length(repgen_list* list);
/* Entry index, or null when there is none; *value (when not null) gets its value. */
REPGEN_API const char* list2_get_item(repgen_list* list, int index, long long* value);
/* Frees the list and its entries; a null list is ignored. */
REPGEN_API void list2_delete(repgen_list* list);

/* Host layer of this library: loads a project file of object stores
 * (JSON, described in the README). Returns 1 when loaded, replacing all that
 * was loaded before, or 0 when not, leaving everything as it was; a null or
 * empty path is 0 with the message "no project file given". */
REPGEN_API int repgen_host_load_project(const char* path);
/* The message of the last failed load or repgen_use_host (repgen_host.h),
 * "" when the last of them succeeded or there was none. */
REPGEN_API const char* repgen_host_last_error(void);
/* No stores, every setting back to its default. */
REPGEN_API void repgen_host_reset(void);
/* Every message meant for the user goes to handler; null restores the
 * default (the text and a line feed to standard error). */
REPGEN_API void repgen_host_set_message_handler(void (*handler)(const char* text, void* user),
                                                void* user);

/* Single-object report: under the template's heading, the tables of every
 * object that objectName names directly. Writes at the stream's position and
 * does not close it. 0 when the store has no such object. */
REPGEN_API int rep_gen_report_object_htm(FILE* file, const char* storeName, const char* objectName,
                                         const char* templatePath, int appendixHeader, int trailer);
/* The same into a file of its own, created or emptied; always ends with the
 * template's trailer. A call that cannot write it whole (0) removes it. */
REPGEN_API int wrap_rep_gen_report_object_htm(const char* reportPath, const char* storeName,
                                              const char* objectName, const char* templatePath,
                                              int appendixHeader);

/* Multi-item report: writes the main file at reportPath and its companion
 * file beside it (the last character of the path replaced by '!', or by '_'
 * when the path ends in '!'). A call that fails (0) leaves both files as
 * they were before it: appended files are cut back, new ones removed, and
 * the objects and blocks it wrote are taken off the done-object list again,
 * so that the same call can simply be made again. */
REPGEN_API int rep_gen_html_report_many(const char* itemStore, repgen_list* items,
                                        const char* processStore, const char* sizingStore,
                                        const char* reportPath, int append, int makeLinks,
                                        const char* templatePath, const char* projectName,
                                        const char* scenarioName, const char* costsReportDir);
/* Joins the companion file to the main file and deletes it. The joined
 * document is built beside the main file ("<reportPath>.joining") and renamed
 * over it; the companion file is renamed ("<companion>.joined") once the
 * joined document is whole. A join that failed (0) or was killed is finished
 * by calling this again, before any other report is written at reportPath;
 * it never writes a part twice. */
REPGEN_API int rep_gen_terminate_report(const char* reportPath);

/* The list of objects already reported: every report skips them. */
REPGEN_API repgen_list* tav_gDone_obj_list_create(void);
REPGEN_API void tav_gDone_obj_list_delete(void);

/* Value rules. TavUtilTrimValue splits a value text into value and unit
 * (unit needs room for 255 characters) and returns 0 when the attribute is
 * not shown. TavUtilTrimSlot normalises an attribute name and wraps it at
 * width characters (name needs room for its length plus 3 per break).
 * TavUtilIsDouble returns 1 when the whole text is a number. */
REPGEN_API int TavUtilTrimValue(const char* name, char* value, char* unit);
REPGEN_API int TavUtilTrimSlot(char* name, int width);
REPGEN_API int TavUtilIsDouble(const char* text, double* number);

#ifdef __cplusplus
}
#endif

#endif /* REPGEN_REPGEN_H */
