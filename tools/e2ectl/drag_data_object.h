#pragma once
#include <windows.h>
#include <objidl.h>
#include <oleidl.h>

#include <string>
#include <vector>

// The other side of a drag for tests: a data object that offers the formats it is given and
// writes down every request, and a drop source that moves the pointer onto a target and drops
// there once the system has asked it a few times with the pointer on the target.
namespace tovanel::e2ectl {

struct OfferedEntry {
  CLIPFORMAT format = 0;
  LONG index = -1;              // the lindex the list names
  DWORD media = TYMED_HGLOBAL;  // the media the list names
  std::string bytes;            // the block handed out
  // Answers every request with a stream, also one that asked for global memory only (as some
  // sources do).
  bool answer_as_stream = false;
};

// "UniformResourceLocator", "CF_HDROP", "CF_TEXT", "#49999": a format's name for logs.
std::string FormatName(CLIPFORMAT format);

// Creates the data object with one reference, which the caller owns.
IDataObject* CreateOfferedDataObject(std::vector<OfferedEntry> entries,
                                     std::vector<std::string>* requests);

struct DropPlan {
  POINT target{};          // screen point to drop on
  ULONGLONG deadline = 0;  // GetTickCount64 value after which the drag is cancelled
};

struct DropOutcome {
  bool reached_target = false;  // the drop was released over the target point
  bool timed_out = false;
};

// Creates the drop source with one reference, which the caller owns; `outcome` must outlive it.
IDropSource* CreateScriptedDropSource(DropPlan plan, DropOutcome* outcome);

}  // namespace tovanel::e2ectl
