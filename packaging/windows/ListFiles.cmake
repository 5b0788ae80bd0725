# Writes the NSIS lines that remove what the installer put into $INSTDIR:
# one Delete per file of FOLDER and one RMDir per folder, deepest first, so
# that the uninstaller never removes a file it did not install (cmake -P).
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
file(GLOB_RECURSE dirs LIST_DIRECTORIES true RELATIVE ${FOLDER} ${FOLDER}/*)
list(REMOVE_ITEM dirs ${files})
list(SORT files)
set(text "; Written by ListFiles.cmake: what the installer put into $INSTDIR.\n")
foreach(file ${files})
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND text "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
list(SORT dirs ORDER DESCENDING)  # a folder's subfolders before it
foreach(dir ${dirs})
  string(REPLACE "/" "\\" dir "${dir}")
  string(APPEND text "RMDir \"$INSTDIR\\${dir}\"\n")
endforeach()
file(WRITE ${OUT} "${text}")
