-- Wrong passwords counted by the server. The pay password (PAYPW: QD040MS.PAY_PW) and the
-- signature password (SIGNPW: QD180MS.EMP_PW) are checked here, under a lock of the employee's
-- count in ZX960MS, so that tries at the same moment are counted one after another and no more
-- than five wrong ones in a row are ever checked; the users' roles have no grant on ZX960MS. The
-- workstation derives the proof of the typed password (PBKDF2 with the stored salt and
-- iterations) and the server compares it with the stored hash. A try answers only in a later
-- transaction: one rolled back leaves no count and tells nothing, and a transaction makes one
-- try at most.

-- Whether a row version (its xmin) was written by the session's own transaction (or one of its
-- subtransactions), still open. The 32-bit xid is placed beside the transaction's own 64-bit one
-- (the nearer of the two epochs).
CREATE OR REPLACE FUNCTION insa_written_here(x xid) RETURNS boolean
LANGUAGE sql VOLATILE SET search_path FROM CURRENT AS $$
  SELECT pg_xact_status((c + CASE WHEN d > 2147483648 THEN d - 4294967296
                                  WHEN d < -2147483648 THEN d + 4294967296 ELSE d END)::text::xid8) = 'in progress'
    FROM (SELECT c, x::text::bigint - (c & 4294967295) AS d
            FROM (SELECT pg_current_xact_id()::text::bigint AS c) n) s
$$;

-- The stored hash of an employee's password of a kind: a user's own, anyone's for the pay group
-- and for the roles that are no user's (ORA-20967 otherwise).
CREATE OR REPLACE FUNCTION insa_stored_password(kind text, emp text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  h text;
BEGIN
  IF me IS NOT NULL AND emp IS DISTINCT FROM me AND NOT pg_has_role(session_user, insa_group_role('pay'), 'MEMBER') THEN
    RAISE EXCEPTION 'ORA-20967: only the employee himself tries his password';
  END IF;
  IF kind = 'PAYPW' THEN
    SELECT PAY_PW INTO h FROM QD040MS WHERE EMP_NO = emp;
  ELSIF kind = 'SIGNPW' THEN
    SELECT EMP_PW INTO h FROM QD180MS WHERE EMP_NO = emp;
  ELSE
    RAISE EXCEPTION 'ORA-20967: no password of kind %', kind;
  END IF;
  RETURN h;
END
$$;

-- The scheme, iterations and salt of the stored password ('pbkdf2-sha256$<iterations>$<salt>'),
-- from which the workstation derives the proof of a typed one; NULL when none is set.
CREATE OR REPLACE FUNCTION insa_password_salt(kind text, emp text) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
  SELECT substring(insa_stored_password(kind, emp) FROM '^(pbkdf2-sha256\$[0-9]+\$[A-Za-z0-9+/=]+)\$[A-Za-z0-9+/=]+$')
$$;

-- A try of a password: 'LOCKED <YYYY-MM-DD HH24:MI:SS>' while tries are refused (the server time
-- from which the next is accepted); otherwise the ticket whose outcome insa_password_result gives.
-- A right proof clears the count, the fifth wrong one in a row refuses every try for 10 minutes.
-- A second try in one transaction raises ORA-20969.
CREATE OR REPLACE FUNCTION insa_password_try(kind text, emp text, proof text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  stored text := insa_stored_password(kind, emp);
  who text := left(emp, 20);
  now_text text := to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS');
  fails integer;
  until text;
  right_one boolean;
  new_ticket text := encode(gen_random_bytes(16), 'hex');
BEGIN
  IF emp IS NULL THEN
    RAISE EXCEPTION 'ORA-20967: no employee number';
  END IF;
  IF EXISTS (SELECT 1 FROM ZX961MS WHERE insa_written_here(xmin)) THEN
    RAISE EXCEPTION 'ORA-20969: one password try per transaction; its outcome is read after it is committed';
  END IF;
  DELETE FROM ZX961MS WHERE TRIED_AT < to_char(clock_timestamp() - interval '1 day', 'YYYY-MM-DD HH24:MI:SS');
  INSERT INTO ZX960MS (ATTEMPT_KIND, EMP_NO, FAIL_CNT) VALUES (kind, who, 0)
    ON CONFLICT (ATTEMPT_KIND, EMP_NO) DO NOTHING;
  SELECT FAIL_CNT, LOCKED_UNTIL INTO fails, until FROM ZX960MS
   WHERE ATTEMPT_KIND = kind AND EMP_NO = who FOR UPDATE;
  IF until > now_text THEN
    RETURN 'LOCKED ' || until;
  END IF;
  right_one := stored IS NOT NULL AND proof IS NOT NULL
    AND digest(substring(stored FROM '\$([^$]*)$'), 'sha256') = digest(proof, 'sha256');
  IF right_one THEN
    DELETE FROM ZX960MS WHERE ATTEMPT_KIND = kind AND EMP_NO = who;
  ELSIF fails + 1 >= 5 THEN
    UPDATE ZX960MS SET FAIL_CNT = 0,
           LOCKED_UNTIL = to_char(clock_timestamp() + interval '10 minutes', 'YYYY-MM-DD HH24:MI:SS')
     WHERE ATTEMPT_KIND = kind AND EMP_NO = who;
  ELSE
    UPDATE ZX960MS SET FAIL_CNT = fails + 1 WHERE ATTEMPT_KIND = kind AND EMP_NO = who;
  END IF;
  INSERT INTO ZX961MS (TICKET, ATTEMPT_KIND, EMP_NO, RIGHT_YN, TRIED_AT)
  VALUES (new_ticket, kind, who, CASE WHEN right_one THEN 'Y' ELSE 'N' END, now_text);
  RETURN new_ticket;
END
$$;

-- The outcome of a committed try, 'RIGHT' or 'WRONG', read once (ORA-20969 for an unknown ticket
-- or one of the transaction still open).
CREATE OR REPLACE FUNCTION insa_password_result(try_ticket text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  r text;
  x xid;
BEGIN
  SELECT RIGHT_YN, xmin INTO r, x FROM ZX961MS WHERE TICKET = try_ticket FOR UPDATE;
  IF NOT FOUND OR insa_written_here(x) THEN
    RAISE EXCEPTION 'ORA-20969: no committed password try %', try_ticket;
  END IF;
  DELETE FROM ZX961MS WHERE TICKET = try_ticket;
  RETURN CASE r WHEN 'Y' THEN 'RIGHT' ELSE 'WRONG' END;
END
$$;
