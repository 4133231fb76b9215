/*
 * Turns the CLI11 option tables of the given subcommands into a completion script for bash or zsh.
 * Both printers walk the same list and ask value_of what an option takes, so a named option gets
 * the same kind of completion in either shell. An option added to a listed subcommand appears in
 * both scripts without an edit here, and its type name decides what is offered after it. The
 * output is shell source put together from strings, so the quoting in the literals and in zsh_text
 * has to hold for the shell that reads it.
 */
#include "cli/shell_completion.h"

#include <ostream>

namespace repgen::cli {

namespace {

// What an option's value, or a positional argument, names.
enum class Value { kNone, kText, kFile, kFolder };

// Goes by the option's declaration alone. A minimum of zero values marks a flag, so the word after
// it is not taken for its value. CLI11 appends a validator's description to the type name, and the
// prefix test still takes such a name for a file; DIR has to match whole.
Value value_of(const CLI::Option& option) {
  if (option.get_expected_min() == 0) return Value::kNone;
  const std::string kind = option.get_type_name();
  if (kind.starts_with("FILE")) return Value::kFile;
  if (kind == "DIR") return Value::kFolder;
  return Value::kText;
}

// CLI11 keeps long names without their dashes, so they are put back here. Short names are left
// out, and an option with several long names yields each of them.
std::vector<std::string> long_names(const CLI::Option& option) {
  std::vector<std::string> names;
  for (const std::string& name : option.get_lnames()) names.push_back("--" + name);
  return names;
}

// Words of the command's help text, made safe inside a zsh _arguments entry
// in single quotes: a quote closed, escaped and opened again, no bracket or
// backslash, and the first sentence only. A colon may stay: the entry's own
// colons come before the text or after its closing bracket.
std::string zsh_text(const std::string& text) {
  std::string safe;
  for (char c : text) {
    // The cut leaves the space before it, which the loop at the end trims: "Report template
    // (default: ...)" becomes "Report template".
    if (c == '(' || c == ';' || c == '\n') break;
    if (c == '\'') {
      safe += "'\\''";
      continue;
    }
    if (c == '[' || c == ']' || c == '\\' || c == '`' || c == '$') continue;
    safe += c;
  }
  while (!safe.empty() && safe.back() == ' ') safe.pop_back();
  return safe;
}

// The script tries its cases in a fixed order: with no subcommand typed yet it offers their names;
// then a previous word that awaits a value settles the matter; then a word without a leading dash
// goes to the positional argument, if there is one; the option names come last.
void print_bash(const std::vector<CLI::App*>& subcommands, std::ostream& out) {
  out << "# bash completion for repgen, made by repgen completions bash from its options\n"
         "_repgen() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} sub= i\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in -*) ;; *) sub=${COMP_WORDS[i]}; break ;; esac\n"
         "  done\n"
         "  if [[ -z $sub ]]; then\n"
         "    COMPREPLY=($(compgen -W \"";
  for (const CLI::App* sub : subcommands) out << sub->get_name() << ' ';
  out << "--help --version\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  case $sub in\n";
  for (const CLI::App* sub : subcommands) {
    std::string files, folders, texts, options = "--help --version", positional = "none";
    for (const CLI::Option* option : sub->get_options()) {
      const Value value = value_of(*option);
      // An option without a long name is taken for a positional argument. One variable holds its
      // kind, so with several of them the last one decides.
      if (option->get_lnames().empty()) {
        if (option->get_name() != "--help") positional = value == Value::kFolder ? "folder" : "file";
        continue;
      }
      for (const std::string& name : long_names(*option)) {
        if (name == "--help" || name == "--version") continue;
        options += " " + name;
        // A flag binds to texts too, but the next line adds nothing for it, so it is offered as a
        // word and not listed as one that awaits a value. The bars join the names into one case
        // pattern, such as --out|--project.
        std::string& list = value == Value::kFile ? files : value == Value::kFolder ? folders : texts;
        if (value != Value::kNone) list += (list.empty() ? "" : "|") + name;
      }
    }
    out << "    " << sub->get_name() << ")\n"
        << "      case $prev in\n";
    // An empty list must print no arm at all: a case arm without a pattern is a syntax error, and
    // bash would reject the function.
    if (!files.empty()) out << "        " << files << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
    if (!folders.empty()) out << "        " << folders << ") COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
    if (!texts.empty()) out << "        " << texts << ") return ;;\n";
    out << "      esac\n";
    if (positional != "none")
      out << "      if [[ $cur != -* ]]; then COMPREPLY=($(compgen " << (positional == "folder" ? "-d" : "-f")
          << " -- \"$cur\")); return; fi\n";
    out << "      COMPREPLY=($(compgen -W \"" << options << "\" -- \"$cur\")) ;;\n";
  }
  out << "  esac\n"
         "}\n"
         "complete -o filenames -o bashdefault -F _repgen repgen\n";
}

void print_zsh(const std::vector<CLI::App*>& subcommands, std::ostream& out) {
  out << "#compdef repgen\n"
         "# zsh completion for repgen, made by repgen completions zsh from its options\n"
         "_repgen() {\n"
         "  local -a subcommands\n"
         "  subcommands=(\n";
  for (const CLI::App* sub : subcommands)
    out << "    '" << sub->get_name() << ':' << zsh_text(sub->get_description()) << "'\n";
  // The shift and the lowered CURRENT belong together: for "repgen report --out f" CURRENT goes
  // from 4 to 3 and words begins at report. _arguments then takes the subcommand for the command
  // word and not for the first positional argument.
  out << "  )\n"
         "  if (( CURRENT == 2 )); then\n"
         "    _describe -t subcommands 'repgen subcommand' subcommands\n"
         "    return\n"
         "  fi\n"
         "  local sub=$words[2]\n"
         "  shift words\n"
         "  (( CURRENT-- ))\n"
         "  case $sub in\n";
  for (const CLI::App* sub : subcommands) {
    out << "    " << sub->get_name() << ")\n      _arguments";
    for (const CLI::Option* option : sub->get_options()) {
      const Value value = value_of(*option);
      // The blank action after ":value:" tells _arguments that a value is due but has no matches
      // to offer. A flag gets no action, so the next word is completed afresh.
      const std::string action = value == Value::kFile     ? ":file:_files"
                                 : value == Value::kFolder ? ":folder:_files -/"
                                 : value == Value::kText   ? ":value: "
                                                           : "";
      const std::string help = zsh_text(option->get_description());
      if (option->get_lnames().empty()) {
        if (option->get_name() != "--help") out << " \\\n        '1" << action << "'";
        continue;
      }
      for (const std::string& name : long_names(*option))
        out << " \\\n        '" << name << '[' << help << ']' << action << "'";
    }
    out << " ;;\n";
  }
  // zsh autoloads a #compdef file as the body of the function, so the first completion would only
  // define _repgen if this last line did not also call it.
  out << "  esac\n"
         "}\n"
         "_repgen \"$@\"\n";
}

}  // namespace

CLI::App* add_completions_command(CLI::App& app, CompletionsRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "completions", "Print the shell completion script for bash or zsh, made from repgen's options");
  sub->footer(
      "The script completes the subcommands, their options, and files or folders where an "
      "option names one. cmake --install puts both in place (share/bash-completion/completions/"
      "repgen and share/zsh/vendor-completions/_repgen); to try one by hand: "
      "source <(repgen completions bash).");
  sub->add_option("shell", request.shell, "The shell: bash or zsh")
      ->required()
      ->type_name("SHELL")
      ->check(CLI::IsMember({"bash", "zsh"}));
  return sub;
}

void print_completions(const CompletionsRequest& request, const std::vector<CLI::App*>& subcommands,
                       std::ostream& out) {
  // The IsMember check lets only bash and zsh through the command line, so the other branch means
  // bash.
  if (request.shell == "zsh")
    print_zsh(subcommands, out);
  else
    print_bash(subcommands, out);
}

}  // namespace repgen::cli
