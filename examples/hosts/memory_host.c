/* A host in plain C that serves its object stores from its own memory
 * through the host table of <repgen/repgen_host.h>, and writes the example
 * plant's multi-item report from them:
 *
 *     cd examples/plant && memory_host OUT.html TEMPLATE
 *
 * The plant's objects are the static arrays of plant_data.h; the design data
 * file BPROJID and the costs report files are read from the folder it runs
 * in, as for every host. With SOURCE_DATE_EPOCH set the report is byte for
 * byte what `repgen report --project examples/plant/project.json` writes. */
#include <stdio.h>
#include <string.h>

#include "repgen/repgen_host.h"

struct attribute {
  const char* name;
  const char* value;
};

struct object {
  const char* store;
  const char* name;
  const struct attribute* attributes; /* in name order, ended by a null name */
  const char* const* list;            /* null when the object has no list */
};

#include "plant_data.h"

/* Names compare ignoring ASCII letter case, as the project file's do. */
static int same_name(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = (unsigned char)*a, y = (unsigned char)*b;
    if (x >= 'A' && x <= 'Z') x = (unsigned char)(x + 32);
    if (y >= 'A' && y <= 'Z') y = (unsigned char)(y + 32);
    if (x != y) return 0;
    if (!x) return 1;
  }
}

static const struct object* find_object(const char* store, const char* name) {
  for (const struct object* o = plant_objects; o->store; ++o)
    if (same_name(o->store, store) && same_name(o->name, name)) return o;
  return 0;
}

static int has_object(void* context, const char* store, const char* object) {
  (void)context;
  return find_object(store, object) != 0;
}

static int attribute_value(void* context, const char* store, const char* object,
                           const char* attribute, repgen_text* value) {
  const struct object* o = find_object(store, object);
  (void)context;
  if (!o) return 0;
  for (const struct attribute* a = o->attributes; a->name; ++a)
    if (same_name(a->name, attribute))
      return repgen_text_set(value, a->value, strlen(a->value)) ? 1 : REPGEN_HOST_FAILED;
  return 0;
}

static int attributes(void* context, const char* store, const char* object,
                      repgen_attributes* out) {
  const struct object* o = find_object(store, object);
  (void)context;
  if (!o) return 0;
  for (const struct attribute* a = o->attributes; a->name; ++a)
    if (!repgen_attribute_add(out, a->name, strlen(a->name), a->value, strlen(a->value)))
      return REPGEN_HOST_FAILED;
  return 1;
}

static int stored_list(void* context, const char* store, const char* object, repgen_list* list) {
  const struct object* o = find_object(store, object);
  (void)context;
  if (!o || !o->list) return 0;
  for (const char* const* entry = o->list; *entry; ++entry) list2_append_to_end(list, *entry, 0);
  return 1;
}

static int is_stream_attribute(void* context, const char* attribute) {
  (void)context;
  for (const char* const* name = plant_stream_attributes; *name; ++name)
    if (same_name(*name, attribute)) return 1;
  return 0;
}

static int display_name(void* context, const char* name, repgen_text* out) {
  (void)context;
  for (const char* const* entry = plant_display_names; *entry; entry += 2)
    if (same_name(entry[0], name)) return repgen_text_set(out, entry[1], strlen(entry[1]));
  return 0;
}

static int sizer_template_code(void* context, const char* category, const char* type,
                               repgen_text* out) {
  /* The type is the item name's characters 5 to 14: blanks at its end. */
  char trimmed[16];
  size_t n = strlen(type);
  (void)context;
  if (n >= sizeof trimmed) return 0;
  memcpy(trimmed, type, n + 1);
  while (n > 0 && trimmed[n - 1] == ' ') trimmed[--n] = 0;
  for (const char* const* t = plant_sizer_templates; *t; t += 3)
    if (same_name(t[0], category) && same_name(t[1], trimmed))
      return repgen_text_set(out, t[2], strlen(t[2]));
  return 0;
}

int main(int argc, char** argv) {
  struct repgen_host host;
  repgen_list* items;
  int written;
  if (argc != 3) {
    fprintf(stderr, "usage: memory_host OUT.html TEMPLATE (in the plant's folder)\n");
    return 2;
  }
  /* Calls left null have their defaults: every store available, the
   * library's program texts, the local time (or SOURCE_DATE_EPOCH), the
   * messages on standard error. */
  memset(&host, 0, sizeof host);
  host.version = REPGEN_HOST_VERSION;
  host.size = sizeof host;
  host.has_object = has_object;
  host.attribute_value = attribute_value;
  host.attributes = attributes;
  host.stored_list = stored_list;
  host.is_stream_attribute = is_stream_attribute;
  host.display_name = display_name;
  host.sizer_template_code = sizer_template_code;
  if (!repgen_use_host(&host, NULL)) {
    fprintf(stderr, "memory_host: %s\n", repgen_host_last_error());
    return 1;
  }

  items = list2_create();
  for (const struct object* o = plant_objects; o->store; ++o)
    if (strcmp(o->store, "proj") == 0) list2_append_to_end(items, o->name, 0);
  tav_gDone_obj_list_create();
  written = rep_gen_html_report_many("proj", items, "process", "size", argv[1], 0, 1, argv[2],
                                     "Gas Plant Unit 100", "Base case", "costs") &&
            rep_gen_terminate_report(argv[1]);
  tav_gDone_obj_list_delete();
  list2_delete(items);
  repgen_use_host(NULL, NULL);
  return written ? 0 : 1;
}
