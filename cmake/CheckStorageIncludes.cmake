# cmake -DSOURCE_DIR=<root> -P CheckStorageIncludes.cmake: fails when a file outside the table
# engine (src/storage/, tests/storage/, bench/) includes one of the engine's internal headers.
# The engine's public headers are every other header of src/storage/ (see src/storage/README.md).
set(internal DbfFile NtxIndex NtxHeader NtxPage LockOffsets Bytes KeyEncoding SharedView
             SyncTogether)
list(JOIN internal "|" names)
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
                        ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp)
set(bad "")
foreach(file IN LISTS files)
  if(file MATCHES "/src/storage/|/tests/storage/")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "#include \"storage/(${names})\\.h\"")
  if(lines)
    list(APPEND bad "${file}: ${lines}")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "the table engine's internal headers are included from outside it:\n${text}")
endif()
