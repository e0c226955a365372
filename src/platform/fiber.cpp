#include "platform/fiber.h"

#include <cxxabi.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/thread_local_slot.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORV_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_FIBER_ASAN 1
#endif
#endif
#ifdef ORV_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr std::size_t kDefaultStackSize = std::size_t{1} << 20;

}  // namespace

struct Fiber {
  // What the C++ runtime keeps per thread about exceptions: the caught ones
  // and the count of those in flight (the layout the C++ ABI fixes).
  struct ExceptionState {
    void* caught = nullptr;
    unsigned int uncaught = 0;
  };

  ucontext_t context{};
  void* data = nullptr;
  void (*routine)(void*) = nullptr;
  void* argument = nullptr;
  // The mapping of a created fiber's stack (a guard page, then the stack);
  // null for a converted thread.
  void* mapping = nullptr;
  std::size_t mapping_size = 0;
  ExceptionState exceptions;
  // For the sanitizer: this fiber's stack, learnt when it first switches
  // away for a converted thread; its fake stack while it is switched out;
  // the fiber that switched to it last.
  const void* stack_bottom = nullptr;
  std::size_t stack_size = 0;
  void* fake_stack = nullptr;
  Fiber* resumed_from = nullptr;
};

namespace {

Fiber::ExceptionState& thread_exception_state() {
  return *reinterpret_cast<Fiber::ExceptionState*>(abi::__cxa_get_globals());
}

// The fiber each thread runs, kept in a slot read through the C library
// rather than in a thread_local, whose address the compiler might keep
// across a switch.
ThreadLocalSlot<Fiber>& current_fibers() {
  static ThreadLocalSlot<Fiber> slot;
  return slot;
}
Fiber* current_fiber() { return current_fibers().get(); }
bool set_current_fiber(Fiber* fiber) { return current_fibers().set(fiber); }

#ifdef ORV_FIBER_ASAN
// Frames a deleted fiber left on its stack keep their red zones; a later
// mapping at the same addresses must not inherit them.
void forget_sanitizer_stack(const Fiber* fiber) {
  __asan_unpoison_memory_region(fiber->stack_bottom, fiber->stack_size);
}
void begin_sanitizer_switch(Fiber* from, const Fiber* to) {
  __sanitizer_start_switch_fiber(&from->fake_stack, to->stack_bottom, to->stack_size);
}
// On the stack of `self`, now running: records the stack it came from.
void end_sanitizer_switch(Fiber* self, void* fake_stack) {
  Fiber* from = self->resumed_from;
  __sanitizer_finish_switch_fiber(fake_stack, &from->stack_bottom, &from->stack_size);
}
#else
void forget_sanitizer_stack(const Fiber*) {}
void begin_sanitizer_switch(Fiber*, const Fiber*) {}
void end_sanitizer_switch(Fiber*, void*) {}
#endif

// The first code of a created fiber; the pointer comes in two halves, as
// makecontext passes int arguments.
void fiber_entry(unsigned int high, unsigned int low) {
  auto* self = reinterpret_cast<Fiber*>((static_cast<std::uintptr_t>(high) << 32) | low);
  end_sanitizer_switch(self, nullptr);
  self->routine(self->argument);
  std::fputs("a fiber's routine returned\n", stderr);
  std::abort();
}

}  // namespace

Fiber* convert_thread_to_fiber(void* data) {
  if (current_fiber() != nullptr) return nullptr;
  auto* fiber = new Fiber;
  fiber->data = data;
  if (!set_current_fiber(fiber)) {
    delete fiber;
    return nullptr;
  }
  return fiber;
}

bool convert_fiber_to_thread() {
  Fiber* fiber = current_fiber();
  if (fiber == nullptr || fiber->mapping != nullptr) return false;
  set_current_fiber(nullptr);
  delete fiber;
  return true;
}

Fiber* create_fiber(std::size_t stack_size, void (*routine)(void*), void* argument) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t stack = ((stack_size == 0 ? kDefaultStackSize : stack_size) + page - 1) / page * page;
  void* mapping = mmap(nullptr, stack + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  // The lowest page stays unreachable, so an overflow faults.
  if (mprotect(mapping, page, PROT_NONE) != 0) {
    munmap(mapping, stack + page);
    return nullptr;
  }
  auto* fiber = new Fiber;
  fiber->routine = routine;
  fiber->argument = argument;
  fiber->mapping = mapping;
  fiber->mapping_size = stack + page;
  fiber->stack_bottom = static_cast<char*>(mapping) + page;
  fiber->stack_size = stack;
  getcontext(&fiber->context);
  fiber->context.uc_stack.ss_sp = static_cast<char*>(mapping) + page;
  fiber->context.uc_stack.ss_size = stack;
  fiber->context.uc_link = nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(fiber);
  makecontext(&fiber->context, reinterpret_cast<void (*)()>(&fiber_entry), 2, static_cast<unsigned int>(address >> 32),
              static_cast<unsigned int>(address & 0xffffffffu));
  return fiber;
}

void delete_fiber(Fiber* fiber) {
  if (fiber == nullptr || fiber->mapping == nullptr) return;
  forget_sanitizer_stack(fiber);
  munmap(fiber->mapping, fiber->mapping_size);
  delete fiber;
}

void switch_to_fiber(Fiber* fiber) {
  Fiber* from = current_fiber();
  if (from == nullptr || fiber == nullptr || fiber == from) return;
  // Everything this thread keeps for the fiber left is handed over before
  // the switch; after it, this function may run on another thread and
  // reads nothing of the thread's own.
  set_current_fiber(fiber);
  Fiber::ExceptionState& exceptions = thread_exception_state();
  from->exceptions = exceptions;
  exceptions = fiber->exceptions;
  fiber->resumed_from = from;
  begin_sanitizer_switch(from, fiber);
  swapcontext(&from->context, &fiber->context);
  end_sanitizer_switch(from, from->fake_stack);
}

void* current_fiber_data() {
  const Fiber* fiber = current_fiber();
  return fiber != nullptr ? fiber->data : nullptr;
}
