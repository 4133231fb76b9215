/*
 * repgen: the host interface.
 *
 * A host application serves its own object stores to the reports through a
 * table of C calls, struct repgen_host, installed with repgen_use_host. Every
 * read a report makes of a store, and every other answer it needs of the host
 * (display names, the program's name and version, the sizer templates, the
 * local time, where messages go) is one of these calls. The library's own
 * JSON project host (repgen_host_load_project) is such a table too, the one
 * in force until another is installed and again after repgen_use_host(NULL,
 * NULL); repgen_json_host gives it, for a host that serves some stores itself
 * and hands the rest on.
 *
 * Texts leave the host through the library: a call that answers with a text
 * gives it to repgen_text_set on the sink it was handed, an object's
 * attributes go to repgen_attribute_add, and a stored list is filled with
 * list2_append_to_end on the list the library made for the call. The library
 * copies every text at once, within that function; the host's bytes may
 * change or go as soon as it returns. So no host writes into a buffer of the
 * library's, and no text is cut but where a report's own rule cuts it.
 *
 * Texts given to the host (store, object and attribute names, a name whose
 * display name is asked for) are zero-terminated and valid for the call
 * only. A name that holds a zero byte names nothing: the library answers "not
 * there" for it without asking the host.
 *
 * Results: a call that answers a question returns 1 for yes (found), 0 for
 * no (not found) and REPGEN_HOST_FAILED (any negative number) when it could
 * not answer. A failed call fails the report in progress: the report
 * function returns 0, the message handler hears which call failed, the
 * report's files are left as they were before the call (a multi-item
 * report's appended files are cut back, new ones removed; a single-object
 * report into a file of its own removes it) and the done-object list forgets
 * what the report added to it. After a failure the library asks the host
 * nothing more for that report. A sink that is given a null text with a
 * length, or a text of more than REPGEN_HOST_TEXT_LIMIT bytes, and a list of
 * more than REPGEN_HOST_LIST_LIMIT entries, fail the call the same way.
 *
 * Calls are made on the thread that called the report function, within that
 * call, one at a time. A call may use the sink or list it was given, the list
 * functions on lists of its own, the value rules and repgen_host_last_error;
 * a call that calls a report function, repgen_use_host, the done-object list
 * functions or the JSON host's load, reset and message-handler functions is
 * refused (0 and a message). Sinks and lists given to a call are valid until
 * it returns; the library frees them.
 */
#ifndef REPGEN_REPGEN_HOST_H
#define REPGEN_REPGEN_HOST_H

#include <stddef.h>

#include "repgen/repgen.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The version of struct repgen_host that this header declares. A later
 * version only adds calls at the end; a library accepts every version up to
 * its own. */
#define REPGEN_HOST_VERSION 1

/* A call's answer when it could not answer: the report fails. */
#define REPGEN_HOST_FAILED (-1)

/* The largest text a sink takes (64 MiB) and the most entries a stored list
 * may have (524288); more fails the call. */
#define REPGEN_HOST_TEXT_LIMIT ((size_t)64 << 20)
#define REPGEN_HOST_LIST_LIMIT 524288

/* Where a call puts a text: the library's, valid during the call. */
typedef struct repgen_text repgen_text;
/* Where the attributes call puts an object's attributes. */
typedef struct repgen_attributes repgen_attributes;

/* Sets the sink's text to the length bytes at bytes (zero bytes included),
 * replacing what an earlier call to it gave. Returns 1; 0 for a null sink,
 * for null bytes with a length above 0, and for a text longer than
 * REPGEN_HOST_TEXT_LIMIT, which also fail the host's call. */
REPGEN_API int repgen_text_set(repgen_text* sink, const char* bytes, size_t length);

/* Adds one attribute, its name and its value text, after those added
 * before. Returns 1; 0 as repgen_text_set does, for either text. */
REPGEN_API int repgen_attribute_add(repgen_attributes* sink, const char* name, size_t name_length,
                                    const char* value, size_t value_length);

/* The texts that host_text answers. */
enum repgen_host_text_key {
  REPGEN_PROGRAM_NAME = 1,     /* the program name that _VERSION_ shows */
  REPGEN_PROGRAM_VERSION = 2,  /* its version number */
  REPGEN_PROGRAM_BUILD = 3,    /* its build text */
  REPGEN_SYSTEM_CACHE_DIR = 4  /* the folder whose store "<folder>\VROxt" holds the sizer lists */
};

struct repgen_host {
  /* REPGEN_HOST_VERSION of the header the host was built with. */
  int version;
  /* sizeof(struct repgen_host) of that header. */
  size_t size;

  /* Required: 1 when the store holds the object. */
  int (*has_object)(void* context, const char* store, const char* object);

  /* Required: 1 when the object has the attribute; its value text then goes
   * to value. 0 when the store, the object or the attribute is not there
   * (value is then not read). Names compare as the host compares them (our
   * JSON host ignores ASCII letter case). */
  int (*attribute_value)(void* context, const char* store, const char* object,
                         const char* attribute, repgen_text* value);

  /* Required: 1 when the store holds the object; each of its attributes then
   * goes to out, in name order (the library's tables show them in the order
   * given; our JSON host sorts by bytes with ASCII letters folded to lower
   * case). 0 when there is no such object. */
  int (*attributes)(void* context, const char* store, const char* object,
                    repgen_attributes* out);

  /* The object's stored list of names (the "stream_list" of a process
   * block, the attribute list of a sizer template "Sizing - <code>"), each
   * appended to list with list2_append_to_end; 1 when the object has one, 0
   * when not (the list then counts as empty). Null: no object has a list. */
  int (*stored_list)(void* context, const char* store, const char* object, repgen_list* list);

  /* Makes the store available for reads before the library reads it; 1 on
   * success (the design data of an item are read only when its store "proj"
   * is available). It may come again while the store is available, and a
   * store may stay available to the end of the report. Null: every store is
   * available. */
  int (*open_store)(void* context, const char* store);
  /* Releases what open_store made available; later reads must still be
   * answered. Null: nothing to release. */
  void (*release_store)(void* context, const char* store);

  /* 1 when the attribute name names a stream connection of a process
   * block, whose value lists stream names one per line. Null: the names
   * Feed, Feeds, Feed Streams, Inlet, Inlets, Inlet Streams, Product,
   * Products, Product Streams, Outlet, Outlets, Outlet Streams (ASCII letter
   * case ignored). */
  int (*is_stream_attribute)(void* context, const char* attribute);

  /* 1 when name has a display name, which then goes to out. Null: every
   * name is shown as it is. */
  int (*display_name)(void* context, const char* name, repgen_text* out);

  /* 1 when the host knows the text of key (enum repgen_host_text_key),
   * which then goes to out; 0 leaves it out of the report. Null: "repgen",
   * the library's version, "1" and "cache". */
  int (*host_text)(void* context, int key, repgen_text* out);

  /* 1 when an interactive sizer template belongs to items of the category
   * (characters 1 to 3 of the item name) and type (characters 5 to 14);
   * its code then goes to out. Null: no item has one (its sizing data show
   * only warnings and errors). */
  int (*sizer_template_code)(void* context, const char* category, const char* type,
                             repgen_text* out);

  /* The date and time that _DATE_ shows, "YYYY-MM-DD HH:MM:SS"; 1 when it
   * went to out. Null, or 0: the instant SOURCE_DATE_EPOCH names, in UTC,
   * when it holds digits only, else the local time. */
  int (*local_time)(void* context, repgen_text* out);

  /* Shows a message meant for the user (a complete text, no line feed at
   * its end). Null: the handler of repgen_host_set_message_handler, or the
   * text and a line feed on standard error. */
  void (*message)(void* context, const char* text);

  /* A number that changes whenever the host's answers may have changed
   * since it last gave it. The library works out facts of attribute names
   * (whether one names a stream) and keeps the sizer template lists while
   * it stays the same. Null: answers may change between any two reports,
   * and each report asks again. */
  unsigned long long (*generation)(void* context);
};

/* Installs host, whose every call then gets context. The library copies the
 * table (the host's may go once this returns); context must stay valid until
 * another host is installed. Returns 1, or 0 with repgen_host_last_error
 * saying why, leaving the host in force as it was: an unknown version, a
 * size smaller than version 1's table, or a required call left null. A null
 * host puts our JSON project host back (context is then not used). */
REPGEN_API int repgen_use_host(const struct repgen_host* host, void* context);

/* Our JSON project host's table, whose calls answer from the project that
 * repgen_host_load_project loaded (they do not use their context). */
REPGEN_API const struct repgen_host* repgen_json_host(void);

#ifdef __cplusplus
}
#endif

#endif /* REPGEN_REPGEN_HOST_H */
