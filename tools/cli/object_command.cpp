/*
 * Registers the single-object subcommand and carries it out. The run settles every input and
 * output before the library writes anything: project, store, object and template are checked
 * first, then that the outputs are none of the inputs. The library writes to a staged file, which
 * is put in the report's place only once it is finished. The PDF is printed last, from the
 * finished report. Problems are thrown as Failure, with a code that tells bad input from a report
 * that could not be written.
 */
#include "cli/object_command.h"


#include "base/native_path.h"
#include "cli/check_template_command.h"
#include "cli/input_files.h"
#include "cli/library_session.h"
#include "cli/output_checks.h"
#include "cli/report_choices.h"
#include "cli/run_summary.h"
#include "cli/shared_options.h"
#include "files/failure.h"
#include "files/open_report.h"
#include "files/staged_report_file.h"
#include "host/object_store.h"
#include "report/object_report.h"

namespace repgen::cli {

using files::Failure;
using files::OpenReport;
using files::StagedReportFile;
using files::kBadInput;
using files::kFailed;
using print::print_pdf;

// The options write into request during parsing, so it must live at least that long. Values that
// the run cannot do without are marked required here, and run_object uses them without testing
// whether they were given.
CLI::App* add_object_command(CLI::App& app, ObjectRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "object",
      "Write the tables of the objects that one object names, such as the streams around a "
      "process block");
  sub->footer(
      "Each object named by the given object gets its table and its notes, warnings and "
      "errors; objects reachable only through those are not reported.\n\n"
      "Exit codes: 0 the report was written; 1 the library could not write it (the reason is "
      "shown); 2 bad usage or input: a missing file, a project file that does not load, a "
      "store or object that the project does not have, or (with --pdf) no Chromium to print with; "
      "the HTML report is written all the same. A PDF that Chromium could not print exits with "
      "1.");
  add_path_option(*sub, "--project", request.project, "Project file (JSON) with the object stores")
      ->required()
      ->type_name("FILE");
  sub->add_option("--store", request.store, "Store that holds the object, such as the process "
                                            "model's store")
      ->required()
      ->type_name("NAME");
  sub->add_option("--object", request.object, "The object whose references are reported, such "
                                              "as a process block")
      ->required()
      ->type_name("NAME");
  add_template_option(*sub, request.template_path);
  add_out_option(*sub, request.out);
  sub->add_flag("--appendix-header", request.appendix_header,
                "Write the template's appendix heading line before the tables");
  add_wait_option(*sub, request.wait);
  add_report_voice_options(*sub, request.pdf, request.voice);
  return sub;
}

void run_object(const ObjectRequest& request) {
  // Constructed first and kept to the end of the function, so it spans the loading, the writing
  // and the printing. Its target() supplies the path used for the staged file and for the check of
  // the PDF below.
  OpenReport writing(request.out, request.wait);
  load_project_file(request.project);
  require_store(request.project, request.store, "the object's store");
  // The object is looked up only after its store is known to exist, so a misspelt store is
  // reported as such and not as a missing object.
  if (!host::_ov_af3_32(request.store, request.object))
    throw Failure(kBadInput, host::path_text(request.project) + ": the store \"" +
                                      request.store + "\" has no object \"" + request.object +
                                      "\"");
  const std::filesystem::path templatePath = request.template_path.value_or(default_template_path());
  require_readable_file(templatePath);
  const std::string templateText = absolute_path(templatePath);
  require_separate_output(request.out, {request.project, templatePath});
  // The PDF is held against the report's own files as well as the inputs, since printing over the
  // report would destroy what was just written.
  require_separate_pdf(request.pdf, writing.target().after({request.project, templatePath}));
  show_template_warnings(templatePath, request.voice.no_template_warnings);
  // Locals are destroyed in reverse order: staged goes first, then run, then writing. Both staged
  // and the library call therefore lie within the lifetime of run.
  ReportRun run;
  StagedReportFile staged(host::native_path(writing.target().path), request.out);
  // A zero result means that nothing usable was written. The throw skips put_finished, so the
  // staged file never takes the report's place. The code is kFailed rather than kBadInput because
  // the inputs have already passed their checks.
  if (!wrap_rep_gen_report_object_htm(staged.path(), request.store, request.object,
                                      templateText.c_str(), request.appendix_header ? 1 : 0))
    throw Failure(kFailed,
                       host::path_text(request.out) + ": the report was not written");
  writing.put_finished(staged);
  tell_written(request.voice.quiet, "wrote", request.out);
  // Comes after put_finished because it prints the file at --out. If printing throws, the HTML
  // report is already in place and has been announced.
  print_pdf(request.out, request.pdf, request.wait);
  if (request.pdf.file) tell_written(request.voice.quiet, "wrote", *request.pdf.file);
}

}  // namespace repgen::cli
