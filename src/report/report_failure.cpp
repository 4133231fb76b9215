/*
 * Turns the exception being handled into message text by rethrowing it and sorting it by type.
 */
#include "report/report_failure.h"

#include <exception>
#include <new>

#include "base/file_reading.h"

namespace repgen {

std::string failure_message(std::string_view outOfMemory) {
  try {
    // With no exception being handled, this rethrow calls std::terminate.
    throw;
  } catch (const host::InputUnavailable& e) {
    return e.message;
  } catch (const std::bad_alloc&) {
    return std::string(outOfMemory);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "The report failed";
  }
}

}  // namespace repgen
