@ECHO OFF
REM The backup hands the archiver its response file; the archiver leaves any failure
REM in TQ{ERR}.TMP in the work folder that the response file names.
TQLHA %1
