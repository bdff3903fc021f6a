# cmake -DFLATC=... -DSCHEMAS=<folder> -DOUTPUT=<folder> -P GenerateJava.cmake
#
# Generates the Java message classes into OUTPUT and lists them in OUTPUT/sources.txt. flatc declares the union's tags
# as Java bytes, which hold only up to 127, so the larger tags are written as the byte of the same bits, the way that
# payloadType() returns them, and the lookup of a tag's name takes it as unsigned.
file(REMOVE_RECURSE ${OUTPUT})
file(GLOB schemas ${SCHEMAS}/*.fbs)
execute_process(COMMAND ${FLATC} --no-warnings --java -o ${OUTPUT} ${schemas} COMMAND_ERROR_IS_FATAL ANY)

set(tags ${OUTPUT}/tandemere/v1/MessagePayload.java)
file(READ ${tags} text)
foreach(value RANGE 128 255)
  string(REPLACE " = ${value};" " = (byte) ${value};" text "${text}")
endforeach()
string(REPLACE "return names[e];" "return names[e & 0xFF];" text "${text}")
file(WRITE ${tags} "${text}")

file(GLOB_RECURSE sources ${OUTPUT}/*.java)
list(JOIN sources "\n" listing)
file(WRITE ${OUTPUT}/sources.txt "${listing}\n")
