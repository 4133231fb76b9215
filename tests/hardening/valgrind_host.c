/* A small host in C for the memory check: loads a project, makes a
 * multi-item report of the items named on the command line, appends a
 * second call to it, joins it, writes a single-object report of a block,
 * and frees everything it made, so that any leak or bad access is the
 * library's.
 *   valgrind_host PROJECT TEMPLATE COSTS-DIR OUT-DIR BLOCK ITEM...
 * The design data file BPROJID is read from the current directory. */
#include <stdio.h>
#include <string.h>

#include "repgen/repgen.h"

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: valgrind_host PROJECT TEMPLATE COSTS-DIR OUT-DIR BLOCK ITEM...\n");
    return 2;
  }
  if (!repgen_host_load_project(argv[1])) {
    fprintf(stderr, "%s\n", repgen_host_last_error());
    return 2;
  }
  char mainPath[4096], blockPath[4096];
  snprintf(mainPath, sizeof mainPath, "%s/report.htm", argv[4]);
  snprintf(blockPath, sizeof blockPath, "%s/block.htm", argv[4]);

  repgen_list* items = list2_create();
  for (int i = 6; i < argc; ++i) list2_append_to_end(items, argv[i], 0);

  int failed = 0;
  tav_gDone_obj_list_create();
  if (!rep_gen_html_report_many("proj", items, "process", "size", mainPath, 0, 1, argv[2],
                                "Gas Plant", "Base case", argv[3]) ||
      !rep_gen_html_report_many("proj", items, "process", "size", mainPath, 1, 1, argv[2],
                                "Gas Plant", "Base case", argv[3]) ||
      !rep_gen_terminate_report(mainPath)) {
    fprintf(stderr, "the multi-item report failed\n");
    failed = 1;
  }
  tav_gDone_obj_list_delete();
  tav_gDone_obj_list_create();
  if (!wrap_rep_gen_report_object_htm(blockPath, "process", argv[5], argv[2], 1)) {
    fprintf(stderr, "the single-object report failed\n");
    failed = 1;
  }
  tav_gDone_obj_list_delete();

  char value[256] = "150\nPSIG", unit[256] = "", name[256] = "  DESIGN PRESSURE ";
  double number = 0;
  TavUtilTrimValue("Design pressure", value, unit);
  TavUtilTrimSlot(name, 48);
  TavUtilIsDouble("1.5e3", &number);

  list2_delete(items);
  repgen_host_reset();
  return failed;
}
