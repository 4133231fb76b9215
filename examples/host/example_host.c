/* A small host program in C: loads a project file, applies the value rules,
 * makes the done-object list and, when given a main report path, adds a step
 * without items to the multi-item report there (or starts one) and runs the
 * terminate step on it; given a store, an object and a template as well, it
 * writes the object's single-object report into a stream of its own
 * (standard output). Shows how a host links against librepgen. */
#include <stdio.h>
#include <string.h>

#include "repgen/repgen.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: example_host PROJECT.json [MAIN-REPORT [STORE OBJECT TEMPLATE]]\n");
    return 2;
  }
  if (!repgen_host_load_project(argv[1])) {
    fprintf(stderr, "%s\n", repgen_host_last_error());
    return 2;
  }

  char value[256] = "150\nPSIG";
  char unit[256] = "";
  int shown = TavUtilTrimValue("Design pressure", value, unit);
  printf("TavUtilTrimValue: shown=%d value=\"%s\" unit=\"%s\"\n", shown, value, unit);

  char name[256] = "  DESIGN PRESSURE ";
  TavUtilTrimSlot(name, 48);
  printf("TavUtilTrimSlot: \"%s\"\n", name);

  double number = 0;
  int is_number = TavUtilIsDouble("1.5e3", &number);
  printf("TavUtilIsDouble: %d %g\n", is_number, number);

  repgen_list* done = tav_gDone_obj_list_create();
  printf("done-object list: %d entries\n", list2_length(done));
  if (argc > 2) {
    /* The terminate step joins what the multi-item reports of this process
     * wrote at that path, with their template's items-end line. */
    repgen_list* items = list2_create();
    int written = rep_gen_html_report_many("proj", items, NULL, "size", argv[2], 1, 0,
                                           argc > 5 ? argv[5] : "", "", "", "");
    list2_delete(items);
    printf("rep_gen_html_report_many: %d\n", written);
    printf("rep_gen_terminate_report: %d\n", rep_gen_terminate_report(argv[2]));
  }
  if (argc > 5) {
    /* The report writes at the stream's position and leaves it open. */
    fflush(stdout);
    int written = rep_gen_report_object_htm(stdout, argv[3], argv[4], argv[5], 1, 1);
    printf("rep_gen_report_object_htm: %d\n", written);
  }
  tav_gDone_obj_list_delete();
  return 0;
}
