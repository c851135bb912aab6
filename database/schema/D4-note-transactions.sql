-- @postgres
-- The transactions whose guards used their notes (the owner's temporary tables in the user's
-- session, insa_own_note): one row a server process (pg_backend_pid), the transaction that used
-- them last and the identity of the session's notes it used (the OID of the owner's temporary
-- table pg_temp.insa_notes_kept). A note found missing, or made anew, later in that transaction
-- was dropped under it (DISCARD TEMP), and what it noted is gone: the guards refuse. Written and
-- read by the owner's functions alone; kept only while the server runs.
CREATE UNLOGGED TABLE ZZ_NOTE_XACTS (
  BACKEND_PID INTEGER NOT NULL,
  XACT_ID XID8 NOT NULL,
  NOTES_OID OID NOT NULL,
  CONSTRAINT PK_ZZ_NOTE_XACTS PRIMARY KEY (BACKEND_PID)
);
