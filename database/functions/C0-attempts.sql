-- Wrong passwords counted by the server. The pay password (PAYPW: QD040MS.PAY_PW) and the
-- signature password (SIGNPW: QD180MS.EMP_PW) are checked here, under a lock of the employee's
-- count in ZX960MS, so that tries at the same moment are counted one after another and no more
-- than five wrong ones in a row are ever checked; the users' roles have no grant on ZX960MS. The
-- workstation derives the proof of the typed password (PBKDF2 with the stored salt and
-- iterations) and the server compares it with the stored hash. Every try is numbered by a
-- sequence of its employee and kind (zz_try_<kind>_<number>), which a rollback does not undo: a
-- try whose transaction was rolled back is counted as a wrong one by the next try. A right and a
-- wrong try write the same rows in the same way; insa_password_try answers only in a later
-- transaction, and a transaction makes one such try at most.

-- Whether a row version (its xmin) was written by the session's own transaction (or one of its
-- subtransactions), still open. The 32-bit xid is placed beside the transaction's own 64-bit one
-- (the nearer of the two epochs). A transaction that has written nothing has no id yet, and
-- none is made for it.
CREATE OR REPLACE FUNCTION insa_written_here(x xid) RETURNS boolean
LANGUAGE sql VOLATILE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(pg_xact_status((c + CASE WHEN d > 2147483648 THEN d - 4294967296
                                           WHEN d < -2147483648 THEN d + 4294967296 ELSE d END)::text::xid8) = 'in progress',
                  false)
    FROM (SELECT c, x::text::bigint - (c & 4294967295) AS d
            FROM (SELECT pg_current_xact_id_if_assigned()::text::bigint AS c) n) s
$$;

-- Whether the session tries other employees' passwords of a kind: the roles that are no user's,
-- and a user of the HR group holding the pay password screen (QDI360), which checks the current
-- pay password of the employee it changes it for. No other screen tries another's password: the
-- personal pay view (QDI350) shows HR everyone's pay without one, everyone else his own with his
-- own, and the signature passwords are each employee's own.
CREATE OR REPLACE FUNCTION insa_tries_others(kind text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_session_emp_no() IS NULL
    OR (kind = 'PAYPW' AND pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
        AND insa_session_holds(ARRAY['QDI360']));
END
$$;

-- The stored hash of an employee's password of a kind: a user's own, anyone's as
-- insa_tries_others allows (ORA-20967 otherwise).
CREATE OR REPLACE FUNCTION insa_stored_password(kind text, emp text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  h text;
BEGIN
  IF me IS NOT NULL AND emp IS DISTINCT FROM me AND NOT insa_tries_others(kind) THEN
    RAISE EXCEPTION 'ORA-20967: 비밀번호는 본인만 확인할 수 있습니다';
  END IF;
  IF kind = 'PAYPW' THEN
    SELECT PAY_PW INTO h FROM QD040MS WHERE EMP_NO = emp;
  ELSIF kind = 'SIGNPW' THEN
    SELECT EMP_PW INTO h FROM QD180MS WHERE EMP_NO = emp;
  ELSE
    RAISE EXCEPTION 'ORA-20967: 비밀번호 종류(%)가 올바르지 않습니다', kind;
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

-- The sequence that numbers the tries of a kind ('PAYPW', 'SIGNPW', 'RESI') by an employee,
-- qualified by the schema (never a temporary one of the caller's).
CREATE OR REPLACE FUNCTION insa_try_sequence(kind text, emp text) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT quote_ident(current_schema()) || '.' || quote_ident('zz_try_' || lower(kind) || '_'
    || CASE WHEN emp ~ '^[A-Za-z0-9]{1,20}$' THEN lower(emp) ELSE 'x' || left(md5(emp), 20) END)
$$;

-- The serial of the last try numbered by a sequence of tries (0 before the first).
CREATE OR REPLACE FUNCTION insa_try_last(seq text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  n bigint;
BEGIN
  EXECUTE format('SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %s', seq) INTO n;
  RETURN n;
END
$$;

-- Makes a sequence of tries when missing: the owner's alone.
CREATE OR REPLACE FUNCTION insa_make_try_sequence(seq text) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass(seq) IS NULL THEN
    EXECUTE format('CREATE SEQUENCE IF NOT EXISTS %s MINVALUE 0 START 1', seq);
    EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM PUBLIC', seq);
  END IF;
END
$$;

-- The counters of an employee: a sequence and a count row per kind, made with his role (so that
-- they exist, committed, before his first try) and for every user after each migration. The
-- sequences are the owner's alone (insa_apply_grants leaves them out of the users' grants).
CREATE OR REPLACE FUNCTION insa_make_try_counters(emp text) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  k text;
BEGIN
  -- (Before the migration that numbers the tries, a user's row waits for the next grants.)
  IF emp IS NULL OR emp !~ '^[A-Za-z0-9]{1,20}$'
     OR NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass('zx960ms') AND attname = 'try_serial'
                       AND NOT attisdropped) THEN
    RETURN;
  END IF;
  FOREACH k IN ARRAY ARRAY['PAYPW', 'SIGNPW', 'RESI'] LOOP
    PERFORM insa_make_try_sequence(insa_try_sequence(k, emp));
    INSERT INTO ZX960MS (ATTEMPT_KIND, EMP_NO, FAIL_CNT, TRY_SERIAL)
    VALUES (k, emp, 0, insa_try_last(insa_try_sequence(k, emp)))
      ON CONFLICT (ATTEMPT_KIND, EMP_NO) DO NOTHING;
  END LOOP;
END
$$;

-- The count of a kind of try by an employee, locked until the try is recorded
-- (insa_try_record): its count row, with the tries numbered since the row's last one (those of
-- transactions rolled back) as `pending`. `may_make`: those that try others' passwords
-- (insa_tries_others) have a missing sequence made, and a missing row
-- made from the tries numbered so far; for anyone else a missing sequence refuses the try
-- (ORA-20975), and a missing row is made counting every try his sequence numbered, since a row or
-- sequence made in the try's own transaction would be rolled back with it and forgive the try.
-- An administrator lifts a count with insa_lift_try_lock. Only the program's users (ZA010MS) and
-- employees (QA010MS, whose pay passwords the pay group checks) have counts: a number that is
-- neither is refused (ORA-20967) before anything is made for it (insa_password_check answers its
-- try wrong before), so that no caller fills the schema with sequences and rows of numbers he
-- makes up.
CREATE OR REPLACE FUNCTION insa_try_count(kind text, emp text, may_make boolean,
                                          OUT fails bigint, OUT pending bigint, OUT until text)
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  seq text := insa_try_sequence(kind, emp);
  counted bigint;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM ZA010MS WHERE EMP_NO = emp) AND NOT EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = emp) THEN
    RAISE EXCEPTION 'ORA-20967: 등록되지 않은 사번입니다(%)', emp;
  END IF;
  IF to_regclass(seq) IS NULL THEN
    IF NOT may_make THEN
      RAISE EXCEPTION 'ORA-20975: no counter of tries for % (%): ask the administrator to switch the roles on again', emp, kind;
    END IF;
    PERFORM insa_make_try_sequence(seq);
  END IF;
  INSERT INTO ZX960MS (ATTEMPT_KIND, EMP_NO, FAIL_CNT, TRY_SERIAL)
  VALUES (kind, emp, 0, CASE WHEN may_make THEN insa_try_last(seq) ELSE 0 END)
    ON CONFLICT (ATTEMPT_KIND, EMP_NO) DO NOTHING;
  SELECT FAIL_CNT, LOCKED_UNTIL, COALESCE(TRY_SERIAL, 0) INTO fails, until, counted FROM ZX960MS
   WHERE ATTEMPT_KIND = kind AND EMP_NO = emp FOR UPDATE;
  pending := greatest(insa_try_last(seq) - counted, 0);
END
$$;

-- Lifts the counts of an employee's tries (of one kind, or all): no wrong try, no lock, every try
-- numbered so far counted. The administrator's (not granted to the users, who cannot write the
-- counts).
CREATE OR REPLACE FUNCTION insa_lift_try_lock(emp text, kind text DEFAULT NULL) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE ZX960MS SET FAIL_CNT = 0, LOCKED_UNTIL = NULL,
         TRY_SERIAL = CASE WHEN to_regclass(insa_try_sequence(ATTEMPT_KIND, EMP_NO)) IS NOT NULL
                           THEN insa_try_last(insa_try_sequence(ATTEMPT_KIND, EMP_NO)) END
   WHERE EMP_NO = emp AND (kind IS NULL OR ATTEMPT_KIND = kind);
END
$$;

-- Numbers a try and records the count after it (the row locked by insa_try_count); the try's
-- serial.
CREATE OR REPLACE FUNCTION insa_try_record(kind text, emp text, fails bigint, until text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  n bigint := nextval(insa_try_sequence(kind, emp));
BEGIN
  UPDATE ZX960MS SET FAIL_CNT = fails, LOCKED_UNTIL = until, TRY_SERIAL = n
   WHERE ATTEMPT_KIND = kind AND EMP_NO = emp;
  RETURN n;
END
$$;

-- Checks the proof of a typed password: 'RIGHT', 'WRONG', or 'LOCKED <YYYY-MM-DD HH24:MI:SS>'
-- while tries are refused (the server time from which the next is accepted; such a try is not
-- checked). A right proof clears the count; the fifth wrong one in a row, tries of transactions
-- rolled back included, refuses every try for 10 minutes. Counted per employee: a user tries only
-- his own passwords (insa_stored_password), anyone's only as insa_tries_others allows.
CREATE OR REPLACE FUNCTION insa_password_check(kind text, emp text, proof text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  stored text := insa_stored_password(kind, emp);
  me text := insa_session_emp_no();
  who text := left(emp, 20);
  now_text text := to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS');
  c record;
  right_one boolean;
  fails bigint;
  until text;
BEGIN
  IF emp IS NULL THEN
    RAISE EXCEPTION 'ORA-20967: 사번이 없습니다';
  END IF;
  -- A number that is neither a user's nor an employee's has no password: its try is wrong, as the
  -- screens answer it, and nothing (a counter, a count row) is made for it.
  IF NOT EXISTS (SELECT 1 FROM ZA010MS WHERE EMP_NO = emp) AND NOT EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = emp) THEN
    RETURN 'WRONG';
  END IF;
  SELECT * INTO c FROM insa_try_count(kind, who, insa_tries_others(kind));
  IF c.until > now_text THEN
    RETURN 'LOCKED ' || c.until;
  END IF;
  IF c.fails + c.pending >= 5 THEN
    -- Tries rolled back took the count to the limit: refused from now, this one not checked.
    until := to_char(clock_timestamp() + interval '10 minutes', 'YYYY-MM-DD HH24:MI:SS');
    UPDATE ZX960MS SET FAIL_CNT = 0, LOCKED_UNTIL = until,
           TRY_SERIAL = insa_try_last(insa_try_sequence(kind, who))
     WHERE ATTEMPT_KIND = kind AND EMP_NO = who;
    RETURN 'LOCKED ' || until;
  END IF;
  right_one := stored IS NOT NULL AND proof IS NOT NULL
    AND digest(substring(stored FROM '\$([^$]*)$'), 'sha256') = digest(proof, 'sha256');
  fails := CASE WHEN right_one THEN 0 ELSE c.fails + c.pending + 1 END;
  until := CASE WHEN fails >= 5 THEN to_char(clock_timestamp() + interval '10 minutes', 'YYYY-MM-DD HH24:MI:SS') END;
  PERFORM insa_try_record(kind, who, CASE WHEN fails >= 5 THEN 0 ELSE fails END, until);
  RETURN CASE WHEN right_one THEN 'RIGHT' ELSE 'WRONG' END;
END
$$;

-- A try of a password: 'LOCKED <YYYY-MM-DD HH24:MI:SS>' while tries are refused; otherwise the
-- ticket whose outcome insa_password_result gives once the try is committed. A second try in one
-- transaction raises ORA-20969.
CREATE OR REPLACE FUNCTION insa_password_try(kind text, emp text, proof text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  outcome text;
  new_ticket text := encode(gen_random_bytes(16), 'hex');
BEGIN
  IF EXISTS (SELECT 1 FROM ZX961MS WHERE insa_written_here(xmin)) THEN
    RAISE EXCEPTION 'ORA-20969: one password try per transaction; its outcome is read after it is committed';
  END IF;
  DELETE FROM ZX961MS WHERE TRIED_AT < to_char(clock_timestamp() - interval '1 day', 'YYYY-MM-DD HH24:MI:SS');
  outcome := insa_password_check(kind, emp, proof);
  IF outcome LIKE 'LOCKED %' THEN
    RETURN outcome;
  END IF;
  INSERT INTO ZX961MS (TICKET, ATTEMPT_KIND, EMP_NO, RIGHT_YN, TRIED_AT)
  VALUES (new_ticket, kind, left(emp, 20), CASE WHEN outcome = 'RIGHT' THEN 'Y' ELSE 'N' END,
          to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS'));
  RETURN new_ticket;
END
$$;

-- Changes a pay password (kind 'PAYPW': QD040MS.PAY_PW) or a signature password ('SIGNPW':
-- QD180MS.EMP_PW) given the proof of the current one, which is tried and counted as
-- insa_password_try does: 'RIGHT' (stored), 'WRONG' (nothing changed; also where none is stored,
-- since the first one is set by the pay group) or 'LOCKED <time>'. The new hash is made on the
-- workstation ('pbkdf2-sha256$<iterations>$<salt>$<hash>', ORA-20977 otherwise). The only way a
-- user who is not in the pay group changes his own. The audit columns name the signed-in user's
-- role's employee, or `by_emp` for a role that is no user's (a login shared by the workstations),
-- and the workstation's address `ip`.
CREATE OR REPLACE FUNCTION insa_change_checked_password(kind text, emp text, proof text, new_hash text, by_emp text,
                                                        ip text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  outcome text;
  by_whom text := left(COALESCE(insa_session_emp_no(), by_emp), 8);
  now_text text := to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS');
BEGIN
  IF kind IS NULL OR kind NOT IN ('PAYPW', 'SIGNPW') THEN
    RAISE EXCEPTION 'ORA-20967: 비밀번호 종류(%)가 올바르지 않습니다', kind;
  END IF;
  IF new_hash IS NULL OR new_hash !~ '^pbkdf2-sha256\$[0-9]+\$[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+$' THEN
    RAISE EXCEPTION 'ORA-20977: the new % password is not a salted hash', CASE kind WHEN 'PAYPW' THEN 'pay' ELSE 'signature' END;
  END IF;
  outcome := insa_password_check(kind, emp, proof);
  IF outcome = 'RIGHT' AND kind = 'PAYPW' THEN
    UPDATE QD040MS SET PAY_PW = new_hash, U_EMP_NO = by_whom, U_DATE = now_text, U_IP = left(ip, 40) WHERE EMP_NO = emp;
  ELSIF outcome = 'RIGHT' THEN
    UPDATE QD180MS SET EMP_PW = new_hash, U_EMP_NO = by_whom, U_DATE = now_text, U_IP = left(ip, 40) WHERE EMP_NO = emp;
  END IF;
  RETURN outcome;
END
$$;

-- The pay password's change (insa_change_checked_password of 'PAYPW').
CREATE OR REPLACE FUNCTION insa_change_pay_password(emp text, proof text, new_hash text, by_emp text, ip text)
RETURNS text
LANGUAGE sql VOLATILE SET search_path FROM CURRENT AS $$
  SELECT insa_change_checked_password('PAYPW', emp, proof, new_hash, by_emp, ip)
$$;

-- A resident number written into a labourers' record or insurance notice (the blind index `idx`
-- of the value, made by insa_pd_index_trigger) by a user outside HR counts against his day's
-- limit (information value 9B of QJ050MS, default 50), whether a labourer has it or not: a write
-- beyond the limit is refused (ORA-20976) before the row reaches a unique index, by the same steps
-- for every number, so that nothing of the refusal tells a stored number from another. The count
-- is numbered by his sequence, so that writes rolled back count too, and a committed write leaves
-- its row in ZX962MS (who, when, which table).
CREATE OR REPLACE FUNCTION insa_count_resident_number(tab text, idx text) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  now_text text := to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS');
  day_end text := to_char(date_trunc('day', clock_timestamp()) + interval '1 day', 'YYYY-MM-DD HH24:MI:SS');
  day_limit integer := 50;
  setting text;
  c record;
  used bigint;
  n bigint;
BEGIN
  IF me IS NULL OR idx IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN;
  END IF;
  SELECT trim(INFO_VALUE) INTO setting FROM QJ050MS WHERE INFO_CODE = '9B';
  IF setting ~ '^[0-9]{1,6}$' THEN
    day_limit := setting::integer;
  END IF;
  SELECT * INTO c FROM insa_try_count('RESI', me, false);
  -- The count starts over each day; writes rolled back since the last one counted fall on today.
  used := CASE WHEN c.until > now_text THEN c.fails ELSE 0 END + c.pending;
  IF used >= day_limit THEN
    RAISE EXCEPTION 'ORA-20976: % resident numbers a day are the limit of a user outside the HR department (%): ask the HR department', day_limit, upper(tab);
  END IF;
  n := insa_try_record('RESI', me, used + 1, day_end);
  INSERT INTO ZX962MS (EMP_NO, TRY_SERIAL, TABLE_NAME, TRIED_AT) VALUES (me, n, upper(tab), now_text);
END
$$;

-- For the HR department: per user, the resident numbers counted (every write, rolled back or not)
-- and those whose writes were committed (rows of ZX962MS).
CREATE OR REPLACE FUNCTION insa_resident_number_tries() RETURNS TABLE (emp_no text, counted bigint, committed bigint)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RAISE EXCEPTION 'ORA-20976: only the HR department reads the counts of resident numbers';
  END IF;
  RETURN QUERY
    SELECT Z.EMP_NO::text,
           CASE WHEN to_regclass(insa_try_sequence('RESI', Z.EMP_NO)) IS NOT NULL
                THEN insa_try_last(insa_try_sequence('RESI', Z.EMP_NO)) END,
           (SELECT COUNT(*) FROM ZX962MS T WHERE T.EMP_NO = Z.EMP_NO)
      FROM ZX960MS Z WHERE Z.ATTEMPT_KIND = 'RESI'
     ORDER BY 1;
END
$$;

-- The outcome of a committed try, 'RIGHT' or 'WRONG', read once (ORA-20969 for an unknown ticket
-- or one of the transaction still open).
CREATE OR REPLACE FUNCTION insa_password_result(try_ticket text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  r text;
  x xid;
  tried_kind text;
  tried_emp text;
BEGIN
  SELECT RIGHT_YN, xmin, ATTEMPT_KIND, EMP_NO INTO r, x, tried_kind, tried_emp FROM ZX961MS WHERE TICKET = try_ticket FOR UPDATE;
  IF NOT FOUND OR insa_written_here(x) THEN
    RAISE EXCEPTION 'ORA-20969: no committed password try %', try_ticket;
  END IF;
  DELETE FROM ZX961MS WHERE TICKET = try_ticket;
  -- A user's own right pay password opens his own pay results for the rest of the session
  -- (insa_session_pay_unlocked).
  IF r = 'Y' AND tried_kind = 'PAYPW' AND tried_emp = insa_session_emp_no() THEN
    IF insa_own_note('insa_pay_unlocked', true) THEN
      INSERT INTO pg_temp.insa_pay_unlocked SELECT tried_emp
       WHERE NOT EXISTS (SELECT 1 FROM pg_temp.insa_pay_unlocked u WHERE u.emp = tried_emp);
    END IF;
  END IF;
  RETURN CASE r WHEN 'Y' THEN 'RIGHT' ELSE 'WRONG' END;
END
$$;

-- Whether the signed-in user reads his own pay results (QD110MS and its lines, their tax-free
-- amounts and the confirmed ledger's copies of them, the own rows of insa_own_rows): the personal
-- pay view (QDI350) shows them to a user outside HR only after his pay password, so his own right
-- pay password must have been given in this session (insa_password_result notes it in a table of
-- the session that only the functions' owner writes). The HR department's users, whom the view
-- shows everyone's pay without one, and the roles that are no user's read them as before.
CREATE OR REPLACE FUNCTION insa_session_pay_unlocked() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN true;
  END IF;
  IF NOT insa_own_note('insa_pay_unlocked') THEN
    RETURN false;
  END IF;
  RETURN EXISTS (SELECT 1 FROM pg_temp.insa_pay_unlocked u WHERE u.emp = me);
END
$$;
