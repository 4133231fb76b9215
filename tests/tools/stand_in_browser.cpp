// A stand-in for the browser that --pdf starts, built for the system the
// tests run on: it speaks the remote debugging messages of a print on its
// descriptors 3 (read) and 4 (write), a message a JSON object ended by a
// zero byte, as a headless browser does over --remote-debugging-pipe.
//
// REPGEN_STAND_IN says how it behaves:
//   print   answers the calls of a print; its PDF is kStandInPdf, given in
//           two pieces (base64, then plain), and it quits on Browser.close
//           or when its pipe closes
//   silent  reads its pipe, answers nothing, and quits when the pipe closes
//   deaf    reads nothing and waits for a minute, as a browser that hangs
// REPGEN_STAND_IN_RECORD names a file where it writes, a line each, its
// arguments, "pipe" when descriptors 3 and 4 are open, "pid N", then the URL
// of each page it opens and the paper of each print ("paper W H").
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define read_descriptor _read
#define write_descriptor _write
#define process_id _getpid
#else
#include <fcntl.h>
#include <unistd.h>
#define read_descriptor ::read
#define write_descriptor ::write
#define process_id ::getpid
#endif

#include "stand_in_browser.h"

namespace {

using Json = nlohmann::json;

constexpr int kReads = 3;
constexpr int kWrites = 4;

bool is_open(int descriptor) {
#ifdef _WIN32
  return _get_osfhandle(descriptor) != -1;
#else
  return ::fcntl(descriptor, F_GETFD) != -1;
#endif
}

void record(const std::string& line) {
  const char* path = std::getenv("REPGEN_STAND_IN_RECORD");
  if (!path || !*path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fputs((line + "\n").c_str(), file);
    std::fclose(file);
  }
}

// The next message; empty when the pipe closed.
std::string pending;
bool next_message(std::string& message) {
  while (true) {
    const std::size_t end = pending.find('\0');
    if (end != std::string::npos) {
      message = pending.substr(0, end);
      pending.erase(0, end + 1);
      return true;
    }
    char buffer[4096];
    const int got = static_cast<int>(read_descriptor(kReads, buffer, sizeof buffer));
    if (got <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(got));
  }
}

void send(const Json& message) {
  std::string text = message.dump();
  text.push_back('\0');
  std::size_t sent = 0;
  while (sent < text.size()) {
    const int wrote = static_cast<int>(
        write_descriptor(kWrites, text.data() + sent, static_cast<unsigned>(text.size() - sent)));
    if (wrote <= 0) std::exit(1);
    sent += static_cast<std::size_t>(wrote);
  }
}

std::string to_base64(const std::string& bytes) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned int bits = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) bits |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) bits |= static_cast<unsigned char>(bytes[i + 2]);
    text += kLetters[(bits >> 18) & 63];
    text += kLetters[(bits >> 12) & 63];
    text += i + 1 < bytes.size() ? kLetters[(bits >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kLetters[bits & 63] : '=';
  }
  return text;
}

int print() {
  const std::string pdf = stand_in_browser::kPdf;
  const std::string firstPiece = pdf.substr(0, pdf.size() / 2);
  bool firstRead = true;
  std::string message;
  while (next_message(message)) {
    const Json call = Json::parse(message, nullptr, false);
    if (!call.is_object()) return 2;
    const Json id = call.value("id", Json());
    const std::string method = call.value("method", std::string());
    const Json params = call.value("params", Json::object());
    Json result = Json::object();
    if (method == "Target.createTarget") {
      result = {{"targetId", "T"}};
    } else if (method == "Target.attachToTarget") {
      result = {{"sessionId", "S"}};
    } else if (method == "Page.navigate") {
      record("url " + params.value("url", std::string()));
      send({{"id", id}, {"result", {{"frameId", "F"}}}});
      send({{"method", "Page.loadEventFired"}, {"sessionId", "S"}, {"params", Json::object()}});
      continue;
    } else if (method == "Page.printToPDF") {
      record("paper " + Json(params.value("paperWidth", 0.0)).dump() + " " +
             Json(params.value("paperHeight", 0.0)).dump());
      result = {{"stream", "H"}};
    } else if (method == "IO.read") {
      if (firstRead)
        result = {{"data", to_base64(firstPiece)}, {"base64Encoded", true}, {"eof", false}};
      else
        result = {{"data", pdf.substr(firstPiece.size())}, {"eof", true}};
      firstRead = false;
    } else if (method == "Browser.close") {
      send({{"id", id}, {"result", Json::object()}});
      return 0;
    }
    send({{"id", id}, {"result", result}});
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) record(argv[i]);
  if (is_open(kReads) && is_open(kWrites)) record("pipe");
  record("pid " + std::to_string(process_id()));
  const char* mode = std::getenv("REPGEN_STAND_IN");
  const std::string behaviour = mode ? mode : "";
  if (behaviour == "print") return print();
  if (behaviour == "silent") {
    std::string message;
    while (next_message(message)) {
    }
    return 0;
  }
  if (behaviour == "deaf") {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
  }
  std::fputs("REPGEN_STAND_IN is not print, silent or deaf\n", stderr);
  return 3;
}
